#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"

// The object pools keyed by "@" names. Only the calls the game life cycle makes are declared here;
// the pools themselves come later.
class ObjectPool : public Singleton<ObjectPool> {
    VELOR_CLASS(ObjectPool)
public:
    // Recycles every copy in use in the pools whose name contains one of the substrings.
    static void ClearContainPools(const std::vector<std::string>& containNames) {
        if (ObjectPool* pool = instance()) pool->clearContainPools(containNames);
    }

    virtual void clearContainPools(const std::vector<std::string>& /*containNames*/) {}
};
