#include "world/ground_manager.h"

#include <algorithm>

#include "core/camera_follow.h"
#include "world/field_object.h"
#include "world/ground_object.h"

void GroundManager::refreshGroundObjectList(FieldObject& currentField) {
    m_totalFieldGroundList.clear();
    for (const auto& ground : currentField.totalGroundObjectList)
        if (ground) m_totalFieldGroundList.push_back(ground);
    GroundObject* floor = currentField.bottomGroundObject.get();
    if (floor != nullptr && std::find(m_totalFieldGroundList.begin(), m_totalFieldGroundList.end(), currentField.bottomGroundObject) ==
                                m_totalFieldGroundList.end())
        m_totalFieldGroundList.push_back(currentField.bottomGroundObject);
    for (const auto& ground : m_totalFieldGroundList)
        if (GroundObject* g = ground.get()) g->initGround();
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->refreshCameraOffset();
}
