/*
 * Keeps a file system in memory: a tree of nodes below one root, a list of mounts and a list of
 * failure rules. Callers turn a path into its absolute, normalised form with absolute() first,
 * because the tree walks and prefix tests do no cleaning of their own. Simulated failures, whether
 * from a rule or from the state of a mount, leave through raise(), which runs the critical-error
 * hook before the code is returned.
 */
#include "platform/system/fake_state.h"

#include "platform/system/calendar.h"
#include "platform/system/path.h"

namespace sys {

namespace {

// The components of an absolute normalised path.
std::vector<std::string> components(const std::string& absolute) {
    std::vector<std::string> parts;
    // Skips the leading '/': "/a/b" gives "a" and "b", while "/" gives no parts, so the walks
    // below end at the root itself.
    std::size_t pos = 1;
    while (pos < absolute.size()) {
        std::size_t end = absolute.find('/', pos);
        if (end == std::string::npos) end = absolute.size();
        parts.push_back(absolute.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

// The character after the prefix must be '/', so "/app/x" is under "/app" but "/app2" is not.
bool isUnder(const std::string& path, const std::string& top) {
    if (top == "/" || path == top) return true;
    return path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '/';
}

}  // namespace

FakeState::FakeState() {
    root = newNode(true);
    // mountOf starts from the first entry, so the list must not be empty.
    mounts.push_back({"/", 100u << 20, 1u << 30, false, false});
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

// Null for the root, and also when the parent is missing or is a file.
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
    return node;
}

// Existing directories are kept. A file in the way gives null, and nothing has been created by
// then, since a new directory has no children to collide with.
std::shared_ptr<FakeNode> FakeState::makeDirectories(const std::string& absolute) {
    std::shared_ptr<FakeNode> node = root;
    for (const std::string& part : components(absolute)) {
        // operator[] inserts a null entry for a new name, so it must be filled before anything
        // else walks the tree.
        std::shared_ptr<FakeNode>& child = node->children[part];
        if (!child) child = newNode(true);
        if (!child->isDirectory) return nullptr;
        node = child;
    }
    return node;
}

// The longest matching mount point wins: with "/" and "/mnt", "/mnt/x" belongs to "/mnt" and
// "/mntx" to "/".
FakeMount& FakeState::mountOf(const std::string& absolute) {
    FakeMount* best = &mounts.front();
    for (FakeMount& mount : mounts)
        if (mount.point.size() > best->point.size() && isUnder(absolute, mount.point)) best = &mount;
    return *best;
}

IoResult FakeState::missing(const std::string& absolute) const {
    return parentOf(absolute) ? ioFileNotFound : ioPathNotFound;
}

IoResult FakeState::raise(IoResult code, const std::string& absolute) {
    // The hook gets the bare critical-error number, such as 0 for result 150, along with the mount
    // point.
    if (isCriticalResult(code) && hook) hook(code - 150, mountOf(absolute).point);
    return code;
}

IoResult FakeState::injected(Operation operation, const std::string& absolute, const std::string& other) {
    for (FailureRule& rule : rules) {
        if (rule.operation != operation || rule.times == 0 || rule.code == ioOk) continue;
        const bool first = rule.path.empty() || isUnder(absolute, rule.path);
        // For operations with two paths. The hook then reports the mount of the path that matched,
        // the first one if both do.
        const bool second = !other.empty() && isUnder(other, rule.path);
        if (!first && !second) continue;
        // A positive count runs down to 0, where the rule is skipped; a negative count never runs
        // out.
        if (rule.times > 0) --rule.times;
        return raise(rule.code, first ? absolute : other);
    }
    return ioOk;
}

IoResult FakeState::device(const std::string& absolute, bool writing) {
    const FakeMount& mount = mountOf(absolute);
    if (mount.notReady) return raise(ioDriveNotReady, absolute);
    if (writing && mount.writeProtected) return raise(ioWriteProtected, absolute);
    return ioOk;
}

}  // namespace sys
