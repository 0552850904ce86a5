// FakeSystem's clock, process values and the controls for tests.
#include <algorithm>

#include "platform/system/calendar.h"
#include "platform/system/fake/fake_state.h"
#include "platform/system/fake/fake_system.h"
#include "platform/system/memory_file.h"
#include "platform/system/path.h"

namespace sys {

// The calendar clock (seconds) and the steady clock (milliseconds) are separate counters. setNow()
// moves only the first, advanceMilliseconds() only the second, advanceClock() and
// sleepMilliseconds() both.
DateTime FakeSystem::now() { return dateTimeFromSeconds(state_->clock); }

std::int64_t FakeSystem::milliseconds() { return state_->steadyMs; }

std::string FakeSystem::programPath() { return state_->programPath; }

// Two passes, so that an exact name wins even when an entry differing only in letter case stands
// before it.
std::optional<std::string> FakeSystem::environment(const std::string& name) {
    for (const auto& [key, value] : state_->environment)
        if (key == name) return value;
    for (const auto& [key, value] : state_->environment)
        if (equalsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

std::uint64_t FakeSystem::availableMemory() { return state_->memory; }

int FakeSystem::processors() { return state_->processors; }

// The thread itself is left alone; the call is just counted for threadsKeptOff().
void FakeSystem::keepOffThisProcessor(std::thread&) { ++state_->threadsKeptOff; }

int FakeSystem::threadsKeptOff() const { return state_->threadsKeptOff; }

void FakeSystem::beep(int hertz, int milliseconds) { state_->beeps.push_back({hertz, milliseconds}); }

// Creates missing parent directories and overwrites an existing file even when it is read-only.
// Fails when the path is the root or names a directory.
bool FakeSystem::putFile(const std::string& path, std::string_view bytes, bool readOnly) {
    const std::string absolute = state_->absolute(path);
    const std::shared_ptr<FakeNode> parent = state_->makeDirectories(directoryOf(absolute));
    if (!parent || absolute == "/") return false;
    // A reference into the parent's entries: a new name gives an empty pointer here, and the node
    // assigned below lands in the directory through it. An existing node is changed in place, so
    // links to its directory show the new bytes too.
    std::shared_ptr<FakeNode>& node = parent->children[fileNameOf(absolute)];
    if (node && node->isDirectory) return false;
    if (!node) node = state_->newNode(false);
    node->data = std::string(bytes);
    node->readOnly = readOnly;
    node->modified = state_->clock;
    return true;
}

// Only the last directory of the path gets the read-only flag, also when it existed before;
// parents created on the way do not.
bool FakeSystem::putDirectory(const std::string& path, bool readOnly) {
    const std::shared_ptr<FakeNode> node = state_->makeDirectories(state_->absolute(path));
    if (!node) return false;
    node->readOnly = readOnly;
    return true;
}

// None for a missing path or a directory, which keeps both apart from an empty file.
std::optional<std::string> FakeSystem::fileBytes(const std::string& path) const {
    const std::shared_ptr<FakeNode> node = state_->lookup(state_->absolute(path));
    if (!node || node->isDirectory) return std::nullopt;
    return node->data;
}

bool FakeSystem::setReadOnly(const std::string& path, bool readOnly) {
    const std::shared_ptr<FakeNode> node = state_->lookup(state_->absolute(path));
    if (!node) return false;
    node->readOnly = readOnly;
    return true;
}

bool FakeSystem::putLink(const std::string& link, const std::string& target) {
    const std::string from = state_->absolute(link), to = state_->absolute(target);
    const std::shared_ptr<FakeNode> node = state_->lookup(to);
    const std::shared_ptr<FakeNode> parent = state_->parentOf(from);
    // The target must be an existing directory, the link's parent must exist, and the link's own
    // name must still be free; unlike putFile(), nothing is created on the way.
    if (!node || !node->isDirectory || !parent || state_->lookup(from)) return false;
    // Both names share one node, so a change made through either path shows under the other.
    parent->children[fileNameOf(from)] = node;
    state_->links.emplace_back(from, to);
    return true;
}

bool FakeSystem::addMount(const std::string& point, std::uint64_t freeBytes, std::uint64_t totalBytes) {
    const std::string absolute = state_->absolute(point);
    if (!state_->makeDirectories(absolute)) return false;
    // mountOf() gives the mount that holds the path, which may lie higher up: for "/mnt" with only
    // "/" mounted it is "/", so a new mount is added. When the point itself is mounted already,
    // only its sizes change and its other settings stay.
    FakeMount& holder = state_->mountOf(absolute);
    if (holder.point == absolute) {
        holder.freeBytes = freeBytes;
        holder.totalBytes = totalBytes;
    } else {
        state_->mounts.push_back({absolute, freeBytes, totalBytes, false, false, false, true});
    }
    return true;
}

// Applies to the whole mount that holds the path, not to the path alone; the same goes for the
// setters below that take a path.
void FakeSystem::setFreeSpace(const std::string& path, std::uint64_t freeBytes, std::uint64_t totalBytes) {
    FakeMount& mount = state_->mountOf(state_->absolute(path));
    mount.freeBytes = freeBytes;
    mount.totalBytes = totalBytes;
}

void FakeSystem::setWriteProtected(const std::string& path, bool on) {
    state_->mountOf(state_->absolute(path)).writeProtected = on;
}

void FakeSystem::setNotReady(const std::string& path, bool on) {
    state_->mountOf(state_->absolute(path)).notReady = on;
}

void FakeSystem::setShared(const std::string& path, bool on) { state_->mountOf(state_->absolute(path)).shared = on; }

void FakeSystem::setReportsNoSize(const std::string& path) {
    FakeMount& mount = state_->mountOf(state_->absolute(path));
    mount.reportsSize = false;
    // 2 to the power of 40 bytes, 1 TiB.
    mount.freeBytes = std::uint64_t{1} << 40;  // the writes find room
}

void FakeSystem::setRefusesRemovingOpenFiles(bool on) { state_->refusesRemovingOpenFiles = on; }
void FakeSystem::setSizesFromCache(bool on) { state_->sizesFromCache = on; }

void FakeSystem::setRenameRemovesTargetFirst(bool on) { state_->renameRemovesTargetFirst = on; }

std::int64_t FakeSystem::secondsSince1970() { return state_->clock; }

void FakeSystem::sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    FakeState& s = *state_;
    // The calendar clock moves in whole seconds, as the slept time adds up.
    s.clock += (s.sleptMs % 1000 + milliseconds) / 1000;
    s.sleptMs += milliseconds;
    s.steadyMs += milliseconds;
}

std::int64_t FakeSystem::millisecondsSlept() const { return state_->sleptMs; }

std::string FakeSystem::machineName() { return state_->machines[static_cast<std::size_t>(machine_)]; }

std::string FakeSystem::userName() { return "tester"; }

std::int64_t FakeSystem::processId() {
    FakeState& s = *state_;
    // The id is given out on first use and kept until revive() raises the generation; the next
    // call then takes a new one, as a restarted program would.
    if (pid_ == 0 || pidGeneration_ != s.generation) {
        pid_ = s.nextPid++;
        pidGeneration_ = s.generation;
        s.processes.push_back({machine_, pid_, pidGeneration_, false});
    }
    return pid_;
}

bool FakeSystem::processAlive(std::int64_t pid) {
    // Called for its side effect: it enters this program in the process list, so that its own id
    // can be found below.
    processId();  // this program runs
    // A process counts on this machine's name only. Unless it outlives a revive, it must also
    // belong to the current generation, and the program must not have ended; ids from before a
    // revive() are therefore dead.
    for (const FakeProcess& process : state_->processes)
        if (state_->machines[static_cast<std::size_t>(process.machine)] == machineName() && process.pid == pid &&
            (process.outlivesRevive || (process.generation == state_->generation && !state_->dead)))
            return true;
    return false;
}

void FakeSystem::setProcessRunning(std::int64_t pid, bool running) {
    // Removing the old record first keeps one per id when the call is repeated, and is all that
    // happens when running is false.
    std::erase_if(state_->processes, [&](const FakeProcess& p) { return p.machine == machine_ && p.pid == pid; });
    if (running) state_->processes.push_back({machine_, pid, 0, true});
}

void FakeSystem::interjectBefore(Operation operation, const std::string& path, std::function<void()> action) {
    state_->interjections.push_back({operation, path.empty() ? "" : state_->absolute(path), std::move(action)});
}

void FakeSystem::setNow(int year, int month, int day, int hour, int minute, int second) {
    state_->clock = secondsFromDateTime({year, month, day, hour, minute, second, 0});
}

void FakeSystem::advanceClock(std::int64_t seconds) {
    // Five seconds add 5 here and 5000 to the steady clock; millisecondsSlept() does not count
    // them, since nobody slept.
    state_->clock += seconds;
    state_->steadyMs += seconds * 1000;
}

void FakeSystem::advanceMilliseconds(std::int64_t ms) { state_->steadyMs += ms; }

void FakeSystem::setProgramPath(std::string path) { state_->programPath = std::move(path); }

void FakeSystem::setAvailableMemory(std::uint64_t bytes) { state_->memory = bytes; }

// Zero and negative counts become 1.
void FakeSystem::setProcessors(int count) { state_->processors = std::max(1, count); }

void FakeSystem::setEnvironment(const std::string& name, const std::string& value) {
    // Names are compared exactly here, so one that differs in letter case becomes a second entry;
    // environment() then tells the two apart by its exact pass.
    for (auto& entry : state_->environment)
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    state_->environment.emplace_back(name, value);
}

void FakeSystem::unsetEnvironment(const std::string& name) {
    std::erase_if(state_->environment, [&](const auto& entry) { return entry.first == name; });
}

IoResult FakeSystem::openStandardInput(std::unique_ptr<File>& file) {
    file = std::make_unique<MemoryFile>(state_->standardInput, true);
    return ioOk;
}

bool FakeSystem::standardOutputIsTerminal() { return state_->standardOutputTerminal; }

void FakeSystem::setStandardInput(std::string bytes) { state_->standardInput = std::move(bytes); }

void FakeSystem::setStandardOutputTerminal(bool terminal) { state_->standardOutputTerminal = terminal; }

void FakeSystem::addFailure(FailureRule rule) {
    // The path is made absolute when the rule is added, not when it is applied; an empty one stays
    // empty.
    if (!rule.path.empty()) rule.path = state_->absolute(rule.path);
    state_->rules.push_back({std::move(rule), 0});
}

void FakeSystem::clearFailures() { state_->rules.clear(); }

std::size_t FakeSystem::pendingFailures() const {
    std::size_t count = 0;
    // A rule counts while its times is not 0, negative values included, and only if it reports an
    // error or ends the process. One with ioOk that ends nothing is no failure to wait for.
    for (const FakeState::ActiveRule& active : state_->rules)
        if (active.rule.times != 0 && (active.rule.code != ioOk || active.rule.endsProcess)) ++count;
    return count;
}

bool FakeSystem::processEnded() const { return state_->dead; }

void FakeSystem::revive() {
    state_->dead = false;
    // The new generation is what makes processId() hand out a new id and processAlive() treat the
    // earlier ones as ended. Files, clocks and failure rules are not touched here.
    ++state_->generation;
}

const std::vector<BeepRecord>& FakeSystem::beeps() const { return state_->beeps; }

void FakeSystem::clearBeeps() { state_->beeps.clear(); }

int FakeSystem::openFileCount() const { return state_->openFiles; }

void FakeSystem::setMaxOpenFiles(int count) { state_->maxOpenFiles = count; }

bool FakeSystem::hasCriticalErrorHook() const { return static_cast<bool>(state_->hook); }

}  // namespace sys
