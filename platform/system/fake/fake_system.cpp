// Files and directories of FakeSystem.
#include "platform/system/fake/fake_system.h"

#include <algorithm>

#include "platform/system/fake/fake_file.h"
#include "platform/system/fake/fake_state.h"
#include "platform/system/path.h"

namespace sys {

FakeSystem::FakeSystem() : FakeSystem(std::make_shared<FakeState>(), 0) {}

FakeSystem::FakeSystem(std::shared_ptr<FakeState> state, int machine) : state_(std::move(state)), machine_(machine) {}

FakeSystem::~FakeSystem() = default;

// The new system shares the whole state, so files, current directory, clock and failure rules are
// common to both; only the machine number differs, which separates locks and remembered sizes.
std::unique_ptr<FakeSystem> FakeSystem::otherMachine(const std::string& name) {
    state_->machines.push_back(name);
    // The number is the index of the name just added: with one machine in the list, the new one is
    // 1.
    return std::unique_ptr<FakeSystem>(new FakeSystem(state_, static_cast<int>(state_->machines.size()) - 1));
}

// Checks run from the rules to the drive, the open-file limit and the node, and nothing in the
// tree changes until they have passed.
IoResult FakeSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
    // Letting go of the old file first also lowers openFiles if it was still open, so it does not
    // count against the limit below.
    file.reset();
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    const bool writing = mode != OpenMode::Read;
    if (IoResult r = s.injected(Operation::Open, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    if (s.openFiles >= s.maxOpenFiles) return ioTooManyOpenFiles;

    // Looked up only after injected, which may run an interjection that changes the tree.
    std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (mode == OpenMode::CreateNew && node) return ioFileExists;
    if (node && (node->isDirectory || (writing && node->readOnly))) return ioAccessDenied;
    const bool creates = mode == OpenMode::Create || mode == OpenMode::OpenOrCreate || mode == OpenMode::CreateNew;
    if (!node && !creates) return s.missing(absolute);
    // Asked before Create empties an existing file, so a write-protected drive leaves its contents
    // alone.
    if (writing)
        if (IoResult r = s.device(absolute, true)) return r;

    // Read and ReadWrite skip this block, since a missing file has already ended the call for
    // them.
    if (creates) {
        if (node && mode == OpenMode::OpenOrCreate) {
            // kept as it is
        } else if (node) {
            // The size is given back before clear makes it 0. Other handles on this node see the
            // file emptied as well.
            s.mountOf(absolute).freeBytes += node->data.size();
            node->data.clear();
            node->modified = s.clock;
        } else {
            const std::shared_ptr<FakeNode> parent = s.parentOf(absolute);
            if (!parent) return ioPathNotFound;
            if (parent->readOnly) return ioAccessDenied;
            node = s.newNode(false);
            // The tree and the new FakeFile share the node, so it lives on for the handle after
            // its name is erased.
            parent->children[fileNameOf(absolute)] = node;
            parent->modified = s.clock;
        }
    }
    file = std::make_unique<FakeFile>(state_, node, absolute, mode, machine_);
    return ioOk;
}

IoResult FakeSystem::erase(const std::string& path) {
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::Erase, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node) return s.missing(absolute);
    if (node->isDirectory || node->readOnly) return ioAccessDenied;
    if (IoResult r = s.device(absolute, true)) return r;
    const std::shared_ptr<FakeNode> parent = s.parentOf(absolute);
    // The parent needs no null test: the node was found, and the root was refused above as a
    // directory.
    if (parent->readOnly) return ioAccessDenied;
    if (s.refusesRemovingOpenFiles && node->openHandles > 0) return ioSharingViolation;
    // Only the name goes; handles still open keep the node and its bytes.
    parent->children.erase(fileNameOf(absolute));
    parent->modified = s.clock;
    s.mountOf(absolute).freeBytes += node->data.size();
    return ioOk;
}

IoResult FakeSystem::rename(const std::string& from, const std::string& to) { return moveEntry(from, to, true); }

IoResult FakeSystem::renameNoReplace(const std::string& from, const std::string& to) {
    return moveEntry(from, to, false);
}

// Moves the node itself from one directory to the other, so its id, contents, locks and open
// handles go with it. Both rename calls end here and differ only in mayReplace.
IoResult FakeSystem::moveEntry(const std::string& from, const std::string& to, bool mayReplace) {
    FakeState& s = *state_;
    const std::string source = s.absolute(from);
    const std::string target = s.absolute(to);
    if (IoResult r = s.injected(Operation::Rename, source, target)) return r;
    if (IoResult r = s.device(source, false)) return r;
    if (IoResult r = s.device(target, false)) return r;

    const std::shared_ptr<FakeNode> node = s.lookup(source);
    if (!node) return s.missing(source);
    // The root has no parent directory to be taken out of.
    if (source == "/") return ioAccessDenied;
    const std::shared_ptr<FakeNode> targetParent = s.parentOf(target);
    if (!targetParent) return ioPathNotFound;
    // Comes before the test for equal paths, so renaming an existing file to itself gives
    // ioFileExists without mayReplace and ioOk with it.
    if (!mayReplace && s.lookup(target) != nullptr) return ioFileExists;
    if (source == target) return ioOk;
    // mountOf returns a reference into the list of mounts, so equal addresses mean the same mount.
    if (&s.mountOf(source) != &s.mountOf(target)) return ioNotSameDevice;
    // A directory cannot go below itself: "/a" to "/a/b" is refused. The added slash lets "/a" to
    // "/ab" through.
    if (node->isDirectory && target.rfind(source + "/", 0) == 0) return ioInvalidAccess;
    if (IoResult r = s.device(source, true)) return r;

    const std::shared_ptr<FakeNode> sourceParent = s.parentOf(source);
    if (sourceParent->readOnly || targetParent->readOnly) return ioAccessDenied;
    const std::shared_ptr<FakeNode> replaced = s.lookup(target);
    if (s.refusesRemovingOpenFiles && replaced && replaced->openHandles > 0) return ioSharingViolation;
    // The target is gone before the source is tested, so a source that is open and may not be
    // moved gives an error with the target already lost. Directories take the ordinary way below.
    if (s.renameRemovesTargetFirst && replaced && mayReplace && !replaced->isDirectory) {
        targetParent->children.erase(fileNameOf(target));
        s.mountOf(target).freeBytes += replaced->data.size();
        if (s.refusesRemovingOpenFiles && node->openHandles > 0) return ioSharingViolation;
        sourceParent->children.erase(fileNameOf(source));
        // The fresh serial puts the moved entry last in listings of its new directory.
        node->serial = s.nextSerial++;
        targetParent->children[fileNameOf(target)] = node;
        sourceParent->modified = targetParent->modified = s.clock;
        return ioOk;
    }
    // From here on each refusal comes before any change, so a failed rename leaves both names as
    // they were.
    if (s.refusesRemovingOpenFiles && node->openHandles > 0) return ioSharingViolation;
    if (replaced) {
        // A file replaces only a file, and a directory only an empty directory.
        if (replaced->isDirectory && !node->isDirectory) return ioAccessDenied;
        if (!replaced->isDirectory && node->isDirectory) return ioPathNotFound;
        if (replaced->isDirectory && !replaced->children.empty()) return ioAccessDenied;
        // For a replaced directory this adds 0, as its data is empty.
        s.mountOf(target).freeBytes += replaced->data.size();
    }
    sourceParent->children.erase(fileNameOf(source));
    node->serial = s.nextSerial++;  // a new directory entry
    // The assignment also drops the tree's hold on a replaced node; handles open on it keep it
    // alive.
    targetParent->children[fileNameOf(target)] = node;
    sourceParent->modified = targetParent->modified = s.clock;
    return ioOk;
}

// Asks no failure rule and runs no hook: a dead program or a drive that is not ready just gives
// false.
bool FakeSystem::exists(const std::string& path) {
    if (state_->dead) return false;
    const std::string absolute = state_->absolute(path);
    return !state_->mountOf(absolute).notReady && state_->lookup(absolute) != nullptr;
}

bool FakeSystem::isDirectory(const std::string& path) {
    if (state_->dead) return false;
    const std::string absolute = state_->absolute(path);
    const std::shared_ptr<FakeNode> node = state_->lookup(absolute);
    return !state_->mountOf(absolute).notReady && node && node->isDirectory;
}

// Answers for directories as well as files; a missing path is not writable.
bool FakeSystem::isWritable(const std::string& path) {
    if (state_->dead) return false;
    const std::string absolute = state_->absolute(path);
    const FakeMount& mount = state_->mountOf(absolute);
    const std::shared_ptr<FakeNode> node = state_->lookup(absolute);
    return node && !node->readOnly && !mount.notReady && !mount.writeProtected;
}

bool FakeSystem::isExecutable(const std::string& path) {
    const std::shared_ptr<FakeNode> node = state_->lookup(state_->absolute(path));
    return node && !node->isDirectory && node->executable;
}

IoResult FakeSystem::setExecutable(const std::string& path, bool executable) {
    const std::string absolute = state_->absolute(path);
    if (IoResult r = state_->injected(Operation::SetExecutable, absolute)) return r;
    const std::shared_ptr<FakeNode> node = state_->lookup(absolute);
    if (!node || node->isDirectory) return ioFileNotFound;
    // Tested here and not through device, so a write-protected drive gives ioAccessDenied and the
    // hook is not called.
    if (state_->mountOf(absolute).writeProtected) return ioAccessDenied;
    node->executable = executable;
    return ioOk;
}

// The path is filled in even when a rule makes the call fail.
IoResult FakeSystem::currentDirectory(std::string& path) {
    path = state_->cwd;
    return state_->injected(Operation::CurrentDirectory, state_->cwd);
}

IoResult FakeSystem::changeDirectory(const std::string& path) {
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::ChangeDirectory, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node || !node->isDirectory) return ioPathNotFound;
    // Stored absolute and only once the directory is known to exist, because later relative paths
    // are resolved against it. Systems made by otherMachine share it.
    s.cwd = absolute;
    return ioOk;
}

// Makes one level only: a missing parent gives ioPathNotFound, where FakeState::makeDirectories
// would create it. A name already taken, by a file or a directory, gives ioAccessDenied.
IoResult FakeSystem::makeDirectory(const std::string& path) {
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::MakeDirectory, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    if (s.lookup(absolute)) return ioAccessDenied;
    const std::shared_ptr<FakeNode> parent = s.parentOf(absolute);
    if (!parent) return ioPathNotFound;
    if (IoResult r = s.device(absolute, true)) return r;
    if (parent->readOnly) return ioAccessDenied;
    parent->children[fileNameOf(absolute)] = s.newNode(true);
    parent->modified = s.clock;
    return ioOk;
}

// The list is emptied first, so a failure leaves no old entries in it.
IoResult FakeSystem::listDirectory(const std::string& path, std::vector<DirEntry>& entries) {
    entries.clear();
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::ListDirectory, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node || !node->isDirectory) return ioPathNotFound;

    // Every directory but the root starts with its parent, shown with the parent's own
    // modification time.
    if (absolute != "/") entries.push_back({"..", true, 0, s.lookup(directoryOf(absolute))->modified});
    // The map runs in name order, so each entry is paired with its serial and sorted into creation
    // order. Serials are not repeated, so the order has no ties.
    std::vector<std::pair<std::uint64_t, DirEntry>> children;
    for (const auto& [name, child] : node->children)
        children.push_back(
            {child->serial,
             {name, child->isDirectory, static_cast<std::int64_t>(child->data.size()), child->modified}});
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& child : children) entries.push_back(std::move(child.second));
    return ioOk;
}

std::string FakeSystem::absolutePath(const std::string& path) { return state_->absolute(path); }

// Works on the text of the path alone, so the file need not exist.
std::string FakeSystem::realPath(const std::string& path) {
    std::string resolved = state_->absolute(path);
    // A link's name at the front is replaced by its target, until none is
    // left (a target may lie below another link); bounded against cycles.
    for (int round = 0; round < 40; ++round) {
        bool replaced = false;
        for (const auto& [link, target] : state_->links) {
            // The added slash keeps a link "/a" from matching "/ab". With "/a" to "/b" and "/b" to
            // "/c", "/a/x" becomes "/b/x" and then "/c/x", in one round or two depending on the
            // order of the links.
            if (resolved == link || resolved.starts_with(link + "/")) {
                resolved = normalizePath(target + resolved.substr(link.size()), "/");
                replaced = true;
            }
        }
        // A round without a replacement means no link is left at the front.
        if (!replaced) break;
    }
    return resolved;
}

IoResult FakeSystem::freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) {
    freeBytes = totalBytes = 0;
    const std::string absolute = state_->absolute(path);
    if (IoResult r = state_->injected(Operation::FreeSpace, absolute)) return r;
    if (IoResult r = state_->device(absolute, false)) return r;
    const FakeMount& mount = state_->mountOf(absolute);
    // A mount that does not report its size still succeeds, with both numbers left at 0.
    if (!mount.reportsSize) return ioOk;
    freeBytes = mount.freeBytes;
    totalBytes = mount.totalBytes;
    return ioOk;
}

std::string FakeSystem::mountPoint(const std::string& path) { return state_->mountOf(state_->absolute(path)).point; }

std::vector<std::string> FakeSystem::mountPoints() {
    std::vector<std::string> points;
    for (const FakeMount& mount : state_->mounts) points.push_back(mount.point);
    // Sorts the copy; the state's own list must keep "/" at the front for mountOf.
    std::sort(points.begin(), points.end());
    return points;
}

// The hook is kept in the shared state, so setting it here sets it for every machine.
void FakeSystem::setCriticalErrorHook(CriticalErrorHook hook) { state_->hook = std::move(hook); }

// Goes through status, so it uses up the same Identity rules, and id comes back cleared on
// failure.
IoResult FakeSystem::identity(const std::string& path, FileIdentity& id) {
    FileStatus now;
    const IoResult io = status(path, now);
    id = now.identity;
    return io;
}

// Gives the node's true size and does not touch sizeSeen, so asking by path leaves what File::size
// answers from the cache as it was.
IoResult FakeSystem::status(const std::string& path, FileStatus& status) {
    status = {};
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::Identity, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node) return s.missing(absolute);
    status.identity = {1, node->id};
    status.size = static_cast<std::int64_t>(node->data.size());
    status.modifiedNs = node->modified * 1000000000;
    return ioOk;
}

bool FakeSystem::sharedFilesystem(const std::string& path) { return state_->mountOf(state_->absolute(path)).shared; }

// Gives the absolute path without following links or asking whether anything is there; target is
// set even when a rule fails the call.
IoResult FakeSystem::writeTarget(const std::string& path, std::string& target) {
    target = state_->absolute(path);
    return state_->injected(Operation::Identity, target);
}

// Makes a new file in the directory of beside, which itself need not exist, and returns it open
// with the exclusive lock held.
IoResult FakeSystem::createTemporary(const std::string& beside, std::unique_ptr<File>& file, std::string& path) {
    file.reset();
    path.clear();
    FakeState& s = *state_;
    const std::string model = s.absolute(beside);
    const std::string dir = directoryOf(model);
    if (IoResult r = s.injected(Operation::CreateTemporary, model)) return r;
    if (IoResult r = s.device(model, false)) return r;
    const std::shared_ptr<FakeNode> parent = s.lookup(dir);
    if (!parent || !parent->isDirectory) return ioPathNotFound;
    // The limit is tested before anything is created, so a refusal leaves no stray file in the
    // directory.
    if (s.openFiles >= s.maxOpenFiles) return ioTooManyOpenFiles;
    if (IoResult r = s.device(model, true)) return r;
    if (parent->readOnly) return ioAccessDenied;

    std::string name;
    // The counter moves on with each try, so a name already taken leads to a different tag next
    // time.
    do {
        std::string tag;
        // Writes the counter as six base-36 digits, lowest digit last: 37 gives "000011".
        for (std::uint64_t n = ++s.temporaryCount, i = 0; i < 6; ++i, n /= 36)
            tag.insert(tag.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        name = temporaryFileName(tag);
    } while (parent->children.count(name) != 0);

    const std::shared_ptr<FakeNode> node = s.newNode(false);
    // A file that exists at beside passes on its executable flag, so it is not lost if the
    // temporary file takes its place.
    const std::shared_ptr<FakeNode> original = s.lookup(model);
    if (original && !original->isDirectory) node->executable = original->executable;
    parent->children[name] = node;
    parent->modified = s.clock;
    path = joinPath(dir, name);
    auto created = std::make_unique<FakeFile>(state_, node, path, OpenMode::Create, machine_);
    // Locked before the caller gets the file, and past the failure rules, so nothing can fail once
    // the name is in the directory.
    created->holdExclusive();
    file = std::move(created);
    return ioOk;
}

// Opens a file that is already there and takes its exclusive lock, unless another handle of the
// running generation on this machine holds a contents lock. Locks from an earlier generation do
// not count, so a file left by a program that has ended can be claimed.
IoResult FakeSystem::claimLeftover(const std::string& path, std::unique_ptr<File>& file) {
    file.reset();
    FakeState& s = *state_;
    const std::string absolute = s.absolute(path);
    if (IoResult r = s.injected(Operation::ClaimLeftover, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node || node->isDirectory) return ioFileNotFound;
    if (node->readOnly) return ioAccessDenied;
    if (s.openFiles >= s.maxOpenFiles) return ioTooManyOpenFiles;
    // Has no lock of its own yet, so the loop cannot trip over it. If the claim is refused, its
    // destructor gives the open counts back.
    auto claimed = std::make_unique<FakeFile>(state_, node, absolute, OpenMode::ReadWrite, machine_);
    // In-use marks are passed over: they show that a file is open somewhere, not that its contents
    // are locked.
    for (const FakeLock& other : node->locks)
        if (!other.inUseMark && other.generation == s.generation && other.machine == machine_) return ioLockViolation;
    claimed->holdExclusive();
    file = std::move(claimed);
    return ioOk;
}

// There is nothing to write out in memory, so this only gives the rules and the drive their chance
// to fail and checks that the directory exists.
IoResult FakeSystem::syncDirectory(const std::string& dir) {
    FakeState& s = *state_;
    const std::string absolute = s.absolute(dir);
    if (IoResult r = s.injected(Operation::SyncDirectory, absolute)) return r;
    if (IoResult r = s.device(absolute, false)) return r;
    const std::shared_ptr<FakeNode> node = s.lookup(absolute);
    if (!node || !node->isDirectory) return ioPathNotFound;
    return ioOk;
}

}  // namespace sys
