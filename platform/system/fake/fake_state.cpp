/*
 * Holds the file tree in memory and decides when an operation has to fail. Paths come in absolute
 * and normalised; lookup walks them from the root part by part, while mountOf finds the drive from
 * the text of the path alone. Failures come from the rules, through injected or injectedWrite, and
 * from the drive's condition, through device; both end in raise, which runs the hook for critical
 * codes. A rule that ends the program sets dead, and from then on the rule checks answer
 * ioGeneralFailure before looking at any rule.
 */
#include "platform/system/fake/fake_state.h"

#include "platform/system/calendar.h"
#include "platform/system/path.h"

namespace sys {

namespace {

// The components of an absolute normalised path.
std::vector<std::string> components(const std::string& absolute) {
    std::vector<std::string> parts;
    // Starts after the leading slash: "/a/b" gives a and b, and "/" gives no parts, so lookup
    // returns the root.
    std::size_t pos = 1;
    while (pos < absolute.size()) {
        std::size_t end = absolute.find('/', pos);
        if (end == std::string::npos) end = absolute.size();
        parts.push_back(absolute.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

bool isUnder(const std::string& path, const std::string& top) {
    if (top == "/" || path == top) return true;
    // The slash after the prefix keeps "/app2" from counting as under "/app".
    return path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '/';
}

}  // namespace

FakeState::FakeState() {
    root = newNode(true);
    // The root mount must come first, since mountOf falls back on the front one.
    mounts.push_back({"/", 100u << 20, 1u << 30, false, false, false, true});
    // Set before the directory below is made, because newNode stamps nodes with the clock.
    clock = secondsFromDateTime({1995, 3, 15, 10, 30, 0, 0});
    makeDirectories("/app");
}

std::string FakeState::absolute(const std::string& path) const { return normalizePath(path, cwd); }

std::shared_ptr<FakeNode> FakeState::lookup(const std::string& absolute) const {
    std::shared_ptr<FakeNode> node = root;
    for (const std::string& part : components(absolute)) {
        if (!node->isDirectory) return nullptr;
        const auto found = node->children.find(part);
        if (found == node->children.end()) return nullptr;
        node = found->second;
    }
    return node;
}

std::shared_ptr<FakeNode> FakeState::parentOf(const std::string& absolute) const {
    if (absolute == "/") return nullptr;
    std::shared_ptr<FakeNode> parent = lookup(directoryOf(absolute));
    return parent && parent->isDirectory ? parent : nullptr;
}

std::shared_ptr<FakeNode> FakeState::newNode(bool isDirectory) {
    auto node = std::make_shared<FakeNode>();
    node->isDirectory = isDirectory;
    node->modified = clock;
    node->serial = nextSerial++;
    // The serial is renewed when a node is renamed; the id stays.
    node->id = nextId++;
    return node;
}

std::shared_ptr<FakeNode> FakeState::makeDirectories(const std::string& absolute) {
    std::shared_ptr<FakeNode> node = root;
    for (const std::string& part : components(absolute)) {
        // A reference into the map: a missing name gets an empty slot, which the next line fills.
        std::shared_ptr<FakeNode>& child = node->children[part];
        if (!child) child = newNode(true);
        if (!child->isDirectory) return nullptr;
        node = child;
    }
    return node;
}

// The longest mount point above the path wins: with "/" and "/mnt" mounted, "/mnt/a" belongs to
// "/mnt".
FakeMount& FakeState::mountOf(const std::string& absolute) {
    FakeMount* best = &mounts.front();
    for (FakeMount& mount : mounts)
        if (mount.point.size() > best->point.size() && isUnder(absolute, mount.point)) best = &mount;
    return *best;
}

IoResult FakeState::missing(const std::string& absolute) const {
    return parentOf(absolute) ? ioFileNotFound : ioPathNotFound;
}

IoResult FakeState::raise(IoResult code, const std::string& absolute, bool callHook) {
    // The hook gets the code counted from 150, so 152 arrives as 2.
    if (callHook && isCriticalResult(code) && hook) hook(code - 150, mountOf(absolute).point);
    return code;
}

bool FakeState::applies(const FailureRule& rule, Operation operation, const std::string& absolute,
                        const std::string& other) const {
    if (rule.operation != operation && rule.operation != Operation::Any) return false;
    // A rule with times 0 is used up, and one with neither a code nor an end of the program has no
    // effect.
    if (rule.times == 0 || (rule.code == ioOk && !rule.endsProcess)) return false;
    return rule.path.empty() || isUnder(absolute, rule.path) || (!other.empty() && isUnder(other, rule.path));
}

IoResult FakeState::fire(FailureRule& rule, const std::string& absolute, bool callHook) {
    // A negative times is never counted down, so such a rule keeps firing.
    if (rule.times > 0) --rule.times;
    if (rule.endsProcess) {
        dead = true;
        return ioGeneralFailure;
    }
    return raise(rule.code, absolute, callHook);
}

void FakeState::interject(Operation operation, const std::string& absolute) {
    for (auto it = interjections.begin(); it != interjections.end(); ++it) {
        if (it->operation != operation && it->operation != Operation::Any) continue;
        if (!it->path.empty() && !isUnder(absolute, it->path)) continue;
        // Taken out first: the action may itself call the system.
        const std::function<void()> action = std::move(it->action);
        // The iterator is invalid after this and the action may change the list, so the loop must
        // not go on.
        interjections.erase(it);
        action();
        return;
    }
}

IoResult FakeState::injected(Operation operation, const std::string& absolute, const std::string& other,
                             bool callHook) {
    if (dead) return ioGeneralFailure;
    // Not for reads that may come from several threads (callHook false).
    if (callHook && !interjections.empty()) interject(operation, absolute);
    for (ActiveRule& active : rules) {
        FailureRule& rule = active.rule;
        if (!applies(rule, operation, absolute, other)) continue;
        if (operation == Operation::Write && rule.afterBytes > 0) continue;  // counted by injectedWrite
        // With skip 2, two matching calls pass this rule and the third fails. A later rule may
        // still fail a call that was skipped here.
        if (rule.skip > 0) {
            --rule.skip;
            continue;
        }
        // When only the second path matched, the hook has to be told of that path's mount.
        const bool first = rule.path.empty() || isUnder(absolute, rule.path);
        return fire(rule, first ? absolute : other, callHook);
    }
    return ioOk;
}

IoResult FakeState::injectedWrite(const std::string& absolute, std::size_t size, std::size_t& stored) {
    stored = 0;
    if (dead) return ioGeneralFailure;
    for (ActiveRule& active : rules) {
        FailureRule& rule = active.rule;
        if (!applies(rule, Operation::Write, absolute, "")) continue;
        if (rule.afterBytes == 0) {
            if (rule.skip > 0) {
                --rule.skip;
                continue;
            }
            return fire(rule, absolute, true);
        }
        // Room left before the rule strikes. With afterBytes 100, 80 written and a size of 30,
        // room is 20: 20 bytes are stored and the rule fires. The next write finds room 0 and
        // fails with nothing stored, while times lasts.
        const std::uint64_t room = rule.afterBytes - active.written;
        if (size <= room) {
            active.written += size;
            // The bytes stay counted for this rule even if a later one fails the write.
            continue;
        }
        active.written = rule.afterBytes;
        stored = static_cast<std::size_t>(room);
        return fire(rule, absolute, true);
    }
    stored = size;
    return ioOk;
}

IoResult FakeState::device(const std::string& absolute, bool writing, bool callHook) {
    const FakeMount& mount = mountOf(absolute);
    if (mount.notReady) return raise(ioDriveNotReady, absolute, callHook);
    if (writing && mount.writeProtected) return raise(ioWriteProtected, absolute, callHook);
    return ioOk;
}

}  // namespace sys
