/*
 * Runs each game call against the service at once but holds its answer back for a later frame.
 * request() applies the faults, does the work and queues a Pending; deliver() commits the held
 * changes, advances the frame counter and calls the handlers that are due. The player set by
 * setPlayerInformation() is shared state that later calls read, so it has to be set before them.
 * BackendSession makes one such client current and pumps it for as long as the session lives.
 */
#include "platform/backend_client.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "platform/local_backend_service.h"
#include "platform/url_opener.h"

namespace platform {

struct BackendClient::Pending {
    // The value of frame_ from which the answer may be handed out.
    std::uint64_t due = 0;
    bool reordered = false;
    // Made inside the service's held transaction: its answer stands only once that commits.
    bool held = false;
    nlohmann::json answer;
    Handler done;
};

namespace {

// The client keeps a reference to the service, so the service is declared first: it is built
// before the client and destroyed after it.
struct BuiltIn {
    LocalBackendService service{":memory:"};
    BackendClient client{service};
};

std::unique_ptr<BuiltIn>& builtIn() {
    static std::unique_ptr<BuiltIn> b;
    return b;
}

// The first use registers a reset that empties the slot and destroys the built-in pair, so
// references obtained from current() must not be kept across a static reset.
BackendClient*& currentSlot() {
    static BackendClient* slot = nullptr;
    static const bool registered = engine::StaticReset::add([] {
        currentSlot() = nullptr;
        builtIn().reset();
    });
    (void)registered;
    return slot;
}

nlohmann::json failure(const char* status) { return nlohmann::json{{"status", status}}; }

// The operations that change the database.
bool changes(BackendOperation operation) {
    // An operation that writes needs a case here; otherwise its answer is not marked held and
    // would still report success after a failed commit.
    switch (operation) {
        case BackendOperation::SetPlayerInformation:
        case BackendOperation::Start:
        case BackendOperation::StoreValue:
        case BackendOperation::UseMail:
        case BackendOperation::RecordRanking:
        case BackendOperation::UseCoupon:
            return true;
        default:
            return false;
    }
}

}  // namespace

BackendClient::BackendClient(LocalBackendService& service, BackendSettings settings) : settings(std::move(settings)), service_(service) {}

// Defined here because the header only declares Pending, and destroying the vector needs the
// complete type.
BackendClient::~BackendClient() = default;

BackendClient& BackendClient::current() {
    if (BackendClient* set = currentSlot()) return *set;
    if (!builtIn()) builtIn() = std::make_unique<BuiltIn>();
    return builtIn()->client;
}

void BackendClient::setCurrent(BackendClient* client) { currentSlot() = client; }

int pumpBackendAtEndOfFrame(engine::Runtime& runtime) {
    return runtime.addEndOfFrame([] { BackendClient::current().pump(); });
}

bool BackendClient::isSuccess(const nlohmann::json& answer) {
    const auto status = answer.find("status");
    return status != answer.end() && status->is_string() && status->get_ref<const std::string&>().find("SUCCESS") != std::string::npos;
}

// Calls work at most once and before returning, which is why the callers' lambdas may capture
// their arguments by reference. The handler outlives the call, so it is moved into the queue.
void BackendClient::request(BackendOperation operation, std::string_view key, const std::function<nlohmann::json()>& work,
                            Handler done) {
    const BackendFaults::Effect effect = faults.take(operation, key);
    // A dropped request wins over every other effect: work is not run and done is never called,
    // though the matching rules have already used up a call.
    if (effect.dropRequest) return;
    // A frame's changes commit together when its answers are handed out (group commit).
    const bool held = !effect.fail && changes(operation);
    // The hold starts before work() so that what it writes belongs to the transaction deliver()
    // commits. An injected failure writes nothing and needs no hold.
    if (held) service_.holdChanges();
    nlohmann::json answer = effect.fail ? failure(LocalBackendService::kInjected) : work();
    // By now the work is done, so a change whose answer is dropped is still committed with the
    // others.
    if (effect.dropAnswer) return;
    // With frame_ at 5, an undelayed answer is due in 6, which is the next deliver(); a delay of 3
    // makes it 9. A request made from a handler sees the counter already advanced and so waits one
    // more frame.
    const std::uint64_t due = frame_ + 1 + static_cast<std::uint64_t>(effect.delayFrames);
    // The copy has to be queued first, since the next line moves answer and done away.
    if (effect.duplicate) pending_.push_back({due, effect.reorder, held, answer, done});
    pending_.push_back({due, effect.reorder, held, std::move(answer), std::move(done)});
}

void BackendClient::setPlayerInformation(const std::string& uuid, const std::string& nickname, const std::string& language,
                                         std::int64_t versionCode, Handler done) {
    // Set before the request is made, so later calls use this uuid even when a fault fails or
    // drops this one.
    playerUuid_ = uuid;
    request(BackendOperation::SetPlayerInformation, "",
            [&] { return service_.setPlayerInformation(uuid, nickname, language, versionCode); }, std::move(done));
}

void BackendClient::start(Handler done) {
    request(BackendOperation::Start, "", [&] { return service_.start(playerUuid_); }, std::move(done));
}

void BackendClient::storeValue(const std::string& key, const std::string& value, bool isPrivate, Handler done) {
    request(BackendOperation::StoreValue, key, [&] { return service_.storeValue(key, value, isPrivate, playerUuid_); },
            std::move(done));
}

void BackendClient::loadValue(const std::string& key, Handler done) {
    request(BackendOperation::LoadValue, key, [&] { return service_.loadValue(key); }, std::move(done));
}

void BackendClient::listMail(Handler done) {
    request(BackendOperation::ListMail, "", [&] { return service_.listMail(playerUuid_); }, std::move(done));
}

void BackendClient::useMail(const std::string& uid, Handler done) {
    request(BackendOperation::UseMail, uid, [&] { return service_.useMail(playerUuid_, uid); }, std::move(done));
}

void BackendClient::useCoupon(const std::string& code, Handler done) {
    request(BackendOperation::UseCoupon, code, [&] { return service_.useCoupon(playerUuid_, code); }, std::move(done));
}

void BackendClient::readRanking(const std::string& tableId, Handler done) {
    request(BackendOperation::ReadRanking, tableId, [&] { return service_.readRanking(tableId); }, std::move(done));
}

void BackendClient::readMyRanking(const std::string& tableId, Handler done) {
    request(BackendOperation::ReadMyRanking, tableId, [&] { return service_.readMyRanking(tableId, playerUuid_); }, std::move(done));
}

void BackendClient::recordRanking(const std::string& tableId, const std::string& country, std::int32_t score,
                                  const std::string& playerData, Handler done) {
    request(BackendOperation::RecordRanking, tableId,
            [&] { return service_.recordRanking(tableId, playerUuid_, country, score, playerData, nullptr); }, std::move(done));
}

void BackendClient::openForumPage(Handler done) {
    request(BackendOperation::OpenForumPage, "",
            [&] {
                // The page is opened during the call itself; only the answer waits for a frame. An
                // empty address is answered without asking the opener.
                const std::string& url = settings.forumPageAddress;
                if (url.empty()) return failure(LocalBackendService::kNotFound);
                if (!UrlOpener::current().open(url)) {
                    nlohmann::json a = failure(LocalBackendService::kUnavailable);
                    a["reason"] = "the URL opener did not take '" + url + "'";
                    return a;
                }
                return nlohmann::json{{"status", LocalBackendService::kSuccess}, {"url", url}};
            },
            std::move(done));
}

void BackendClient::pump() {
    if (!manualDelivery) deliver();
}

void BackendClient::commitHeld() {
    std::string error;
    const bool committed = service_.commitHeld(error);
    // One failed commit turns every held answer into a failure, including delayed ones not yet
    // due. Clearing the flag settles each answer: a store delayed by 3 frames is committed at the
    // first delivery, and a later failed commit no longer alters it.
    for (Pending& p : pending_) {
        if (p.held && !committed) p.answer = nlohmann::json{{"status", LocalBackendService::kUnavailable}, {"reason", error}};
        p.held = false;
    }
}

std::size_t BackendClient::deliver() {
    // No answer is handed out before the change it reports is durable.
    commitHeld();
    ++frame_;
    std::vector<Pending> now;
    std::vector<Pending> later;
    // Both lists keep the order of the calls, which the handing out relies on.
    for (Pending& p : pending_) (p.due <= frame_ ? now : later).push_back(std::move(p));
    pending_ = std::move(later);
    // The reordered answers trade places among themselves, last first.
    std::vector<std::size_t> reordered;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].reordered) reordered.push_back(i);
    // With entries 0, 2 and 3 marked, 0 and 3 swap and 2 stays, while an unmarked entry 1 keeps
    // its place. Comparing a + 1 with b also ends the loop at once for an empty list.
    for (std::size_t a = 0, b = reordered.size(); a + 1 < b; ++a, --b) std::swap(now[reordered[a]], now[reordered[b - 1]]);
    // The handlers run over a local list, so a request made inside one can append to pending_
    // without disturbing this loop.
    for (Pending& p : now)
        if (p.done) p.done(p.answer);
    return now.size();
}

std::size_t BackendClient::pendingCount() const { return pending_.size(); }

BackendSession::BackendSession(engine::Runtime& runtime, const std::string& databasePath,
                               const std::function<void(const std::string&)>& tell)
    : runtime_(runtime), service_(std::make_unique<LocalBackendService>(databasePath)),
      client_(std::make_unique<BackendClient>(*service_)) {
    if (tell)
        for (const std::string& notice : service_->notices()) tell(notice);
    BackendClient::setCurrent(client_.get());
    pumpId_ = pumpBackendAtEndOfFrame(runtime_);
}

BackendSession::~BackendSession() {
    // The pump is removed and the slot cleared while the client still exists. The members go
    // afterwards, client before service, and answers still queued are discarded without calling
    // their handlers.
    runtime_.removeEndOfFrame(pumpId_);
    BackendClient::setCurrent(nullptr);
}

}  // namespace platform
