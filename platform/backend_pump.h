#pragma once

namespace engine {
class Runtime;
}

namespace platform {

// Runs the current backend client's pump() as end-of-frame work of the runtime (the answers of
// the frame's requests come after its drawing); the id removes it.
int pumpBackendAtEndOfFrame(engine::Runtime& runtime);

}  // namespace platform
