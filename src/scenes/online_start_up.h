#pragma once

#include <cstdint>
#include <string>

// The online part of the start-up, after play is set up on a field: sign-in (a guest on failure),
// the backend connection with the save's link, the operator's game information and its gates
// (unreadable record, maintenance, versions), then the server clock's ties to saving. Every
// failure is a dialog; the fatal ones quit on OK, maintenance holds the start for good.
class OnlineStartUp {
public:
    enum class State : std::int32_t {
        // Not begun, or a step still waits on its answer or dialog.
        Running,
        // Every gate passed (a suggested update may still be on screen).
        Started,
        // Held by maintenance or ended by a fatal dialog.
        Stopped,
    };

    // Begins the steps; each answer starts the next.
    static void run();
    static State state();
    // The start-up ended or waits on an open dialog.
    static bool isSettled();

    // The application's page of the store that the version dialogs open (a setting).
    static inline std::string storePageUrl = "https://store.velor.invalid/app/velor";

    // The maintenance dialog, which opens itself again after its OK has opened the community page.
    static void maintenanceDialog();
};
