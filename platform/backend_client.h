#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend_faults.h"
#include "platform/backend_pump.h"

namespace engine {
class Runtime;
}

namespace platform {

class LocalBackendService;

// Where the client's pages are.
struct BackendSettings {
    // The forum page that lists the item draw chances.
    std::string forumPageAddress = "https://forum.velor.example/draw-chances";
};

// The game's side of the backend. Every request gets its answer later, never inside the call:
// one nlohmann::json object whose "status" is "SUCCESS" or a failure word that never contains
// it ("ERROR_NOT_FOUND", "ERROR_TOO_LARGE", "ERROR_INJECTED", "ERROR_BACKEND_UNAVAILABLE"). The
// answers are queued with the frame they are due in and handed out by pump(), once a frame at
// the end of the frame, on the main thread. The faults act on the requests before they reach the
// service.
class BackendClient {
public:
    using Handler = std::function<void(const nlohmann::json& answer)>;

    explicit BackendClient(LocalBackendService& service, BackendSettings settings = {});
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // The client the game uses: the one set, else a built-in one over an in-memory service.
    static BackendClient& current();
    // Takes no ownership; nullptr goes back to the built-in client.
    static void setCurrent(BackendClient* client);
    // True when the answer's "status" is a text that contains "SUCCESS".
    static bool isSuccess(const nlohmann::json& answer);

    // The player's information; the later requests are made as this player.
    void setPlayerInformation(const std::string& uuid, const std::string& nickname, const std::string& language,
                              std::int64_t versionCode, Handler done);
    // Starts the player's session: "token", "time" (ms since 1970), "postbox_count".
    void start(Handler done);
    void storeValue(const std::string& key, const std::string& value, bool isPrivate, Handler done);
    // "value": what is stored under the key, empty when nothing is.
    void loadValue(const std::string& key, Handler done);
    // The player's mailbox: "item", a list of the posts the player may still use, each with "uid",
    // "item_code", "item_count", "expire_sec" and "message".
    void listMail(Handler done);
    // Uses the post with that uid once for the player: "item_code" and "item_count"; a failure for a
    // post that is unknown, expired or already used by the player. The fault key is the uid.
    void useMail(const std::string& uid, Handler done);
    // Uses a coupon code once for the player: "item_code" and "item_count", or a failure without
    // them. The fault key is the code.
    void useCoupon(const std::string& code, Handler done);
    // The top rows of a ranking table, best first, at most LocalBackendService::kRankingTopRows:
    // "order" (a list of rows, each "uuid", "ranking", "total_player", "nickname", "country",
    // "score", "player_data"; the numbers as decimal texts).
    void readRanking(const std::string& tableId, Handler done);
    // The player's own row of a ranking table, the row's keys at the answer's top level; a player
    // without a score gets "ranking" "0" and "total_player".
    void readMyRanking(const std::string& tableId, Handler done);
    // Records the player's score on a ranking table; the table keeps each player's best.
    void recordRanking(const std::string& tableId, const std::string& country, std::int32_t score, const std::string& playerData,
                       Handler done);
    // Hands the forum page's address to the URL opener (which records it in headless runs); "url".
    void openForumPage(Handler done);

    // The end-of-frame work: deliver(), unless manualDelivery is set.
    void pump();
    // Counts one frame and hands out the answers due by it in the order of their calls, those
    // under a reorder rule last first among themselves. Answers to requests made while it runs
    // wait for the next frame. Returns how many it handed out.
    std::size_t deliver();
    // Answers queued and not yet handed out (delayed ones included).
    std::size_t pendingCount() const;

    // Tests that hand the answers out themselves with deliver() set this.
    bool manualDelivery = false;
    BackendFaults faults;
    BackendSettings settings;
    LocalBackendService& service() { return service_; }

private:
    struct Pending;
    void request(BackendOperation operation, std::string_view key, const std::function<nlohmann::json()>& work, Handler done);
    // Commits the changes the service holds; when that fails, the answers of those changes become
    // failures.
    void commitHeld();

    LocalBackendService& service_;
    std::string playerUuid_;
    std::uint64_t frame_ = 0;
    std::vector<Pending> pending_;
};

// The backend of one run of the game: the local service over its file in the data folder, with
// its client current and pumped at the end of every frame of the runtime, all undone when it goes.
// What happened to the file is handed to tell, one line each.
class BackendSession {
public:
    BackendSession(engine::Runtime& runtime, const std::string& databasePath, const std::function<void(const std::string&)>& tell);
    ~BackendSession();
    BackendSession(const BackendSession&) = delete;
    BackendSession& operator=(const BackendSession&) = delete;

private:
    engine::Runtime& runtime_;
    std::unique_ptr<LocalBackendService> service_;
    std::unique_ptr<BackendClient> client_;
    int pumpId_ = 0;
};

}  // namespace platform
