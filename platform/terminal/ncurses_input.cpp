// The curses backend's input: keys the library decodes, raw bytes for the
// rest (decoded by InputDecoder), mouse reports, resizes and hangups.
#include <algorithm>
#include <cerrno>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "platform/terminal/ncurses_state.h"
#include "platform/terminal/terminfo_keys.h"

namespace term {

namespace {

const char* stringCapability(const std::string& name) {
    const char* s = tigetstr(name.c_str());
    if (s == nullptr || s == reinterpret_cast<const char*>(-1) || *s == '\0') return nullptr;
    return s;
}

enum class Wait { Ready, Timeout, Interrupted, Hangup };

Wait waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, timeoutMs);
    if (r < 0) return errno == EINTR ? Wait::Interrupted : Wait::Hangup;
    if (r == 0) return Wait::Timeout;
    if (p.revents & POLLIN) return Wait::Ready;
    return Wait::Hangup;  // POLLHUP, POLLERR, POLLNVAL without data
}

}  // namespace

void NcursesTerminal::State::buildKeyMap() {
    // Every key the description names, with the code the library gives its
    // sequence: the codes of modified keys (kRIT5, kf27, ...) are assigned
    // at run time and differ between descriptions.
    for (const std::string_view n : keyCapabilityNames()) {
        const std::string name(n);
        const char* sequence = stringCapability(name);
        if (sequence == nullptr) continue;
        const int code = key_defined(sequence);
        if (code <= 0) continue;
        if (const auto key = keyForCapability(name, sequence)) keys.emplace(code, *key);
    }
    // The library's fixed codes, should a description lack the capability.
    const std::pair<int, TerminalKey> fixed[] = {
        {KEY_UP, {NamedKey::Up, 0}},
        {KEY_DOWN, {NamedKey::Down, 0}},
        {KEY_LEFT, {NamedKey::Left, 0}},
        {KEY_RIGHT, {NamedKey::Right, 0}},
        {KEY_HOME, {NamedKey::Home, 0}},
        {KEY_END, {NamedKey::End, 0}},
        {KEY_PPAGE, {NamedKey::PgUp, 0}},
        {KEY_NPAGE, {NamedKey::PgDn, 0}},
        {KEY_IC, {NamedKey::Ins, 0}},
        {KEY_DC, {NamedKey::Del, 0}},
        {KEY_BACKSPACE, {NamedKey::Backspace, 0}},
        {KEY_ENTER, {NamedKey::Enter, 0}},
        {KEY_BTAB, {NamedKey::Tab, modShift}},
        {KEY_SR, {NamedKey::Up, modShift}},
        {KEY_SF, {NamedKey::Down, modShift}},
        {KEY_SLEFT, {NamedKey::Left, modShift}},
        {KEY_SRIGHT, {NamedKey::Right, modShift}},
        {KEY_SHOME, {NamedKey::Home, modShift}},
        {KEY_SEND, {NamedKey::End, modShift}},
        {KEY_SDC, {NamedKey::Del, modShift}},
        {KEY_SIC, {NamedKey::Ins, modShift}},
        {KEY_SPREVIOUS, {NamedKey::PgUp, modShift}},
        {KEY_SNEXT, {NamedKey::PgDn, modShift}},
    };
    for (const auto& [code, key] : fixed) keys.emplace(code, key);
    for (int i = 0; i < 12; ++i) keys.emplace(KEY_F(i + 1), TerminalKey{static_cast<NamedKey>(i), 0});

    // Keypad keys and mouse reports reach the raw decoder as bytes: it makes
    // digits of the keypad and reads the SGR mouse form, whatever the
    // description says.
    for (const std::string_view n : rawKeypadCapabilityNames()) {
        const char* sequence = stringCapability(std::string(n));
        if (sequence == nullptr) continue;
        const int code = key_defined(sequence);
        if (code > 0) keyok(code, FALSE);
    }
    keyok(KEY_MOUSE, FALSE);
}

void NcursesTerminal::State::feed(int unit) {
    if (unit == KEY_RESIZE) {
        handleResize();
        return;
    }
    if (unit >= 0 && unit < 256) {
        decoder.feedByte(static_cast<std::uint8_t>(unit));
        return;
    }
    const auto it = keys.find(unit);
    if (it != keys.end()) decoder.feedKey(it->second.key, it->second.modifiers);
}

void NcursesTerminal::State::takeDecoded(const DecodedInput& input) {
    if (input.kind == DecodedInput::Kind::Key) {
        events.push_back(keyEvent(input.key));
        return;
    }
    if (input.kind == DecodedInput::Kind::Report) {
        // An answer that comes after the deadline is dropped.
        if (!answersPending) return;
        takeAnswer(answers, input.report);
        if (answers.complete) settleAnswers();
        return;
    }
    for (InputEvent e : mouse.onReport(input.mouse, nowMs())) {
        e.x = std::clamp(e.x, 0, std::max(columns - 1, 0));
        e.y = std::clamp(e.y, 0, std::max(rows - 1, 0));
        events.push_back(e);
    }
}

void NcursesTerminal::State::handleResize() {
    int newRows = 0, newColumns = 0;
    getmaxyx(stdscr, newRows, newColumns);
    std::vector<Cell> grid(static_cast<std::size_t>(newRows * newColumns));
    for (int y = 0; y < std::min(rows, newRows); ++y)
        for (int x = 0; x < std::min(columns, newColumns); ++x)
            grid[static_cast<std::size_t>(y * newColumns + x)] = cells[static_cast<std::size_t>(y * columns + x)];
    cells = std::move(grid);
    drawn = cells;
    rows = newRows;
    columns = newColumns;
    redrawAll = true;  // the terminal may have changed what it shows
    events.push_back(InputEvent{InputEvent::Kind::Resize});
}

void NcursesTerminal::State::sendQueries(bool askColours, int deadlineMs) {
    const std::string queries = startupQueries(askColours);
    std::fflush(stdout);
    for (std::string_view rest = queries; !rest.empty();) {
        const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (n <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    askedColours = askColours;
    answersPending = true;
    answersDeadlineMs = nowMs() + deadlineMs;
}

void NcursesTerminal::State::checkAnswerDeadline() {
    if (answersPending && nowMs() >= answersDeadlineMs) settleAnswers();
}

InputEvent NcursesTerminal::poll(int timeoutMs) {
    State& s = *s_;
    const long long start = s.nowMs();
    int emptyReads = 0;  // the descriptor was readable but the library had nothing
    for (;;) {
        if (!s.events.empty()) {
            const InputEvent e = s.events.front();
            s.events.pop_front();
            return e;
        }
        if (s.hungUp) return InputEvent{InputEvent::Kind::Hangup};
        s.checkAnswerDeadline();
        if (const auto input = s.decoder.next(false)) {
            s.takeDecoded(*input);
            continue;
        }
        if (const auto repeat = s.mouse.onTick(s.nowMs())) return *repeat;

        wtimeout(stdscr, 0);
        const int unit = wgetch(stdscr);
        if (unit != ERR) {
            s.feed(unit);
            emptyReads = 0;
            continue;
        }

        if (s.decoder.pending()) {
            // The bytes so far may begin a sequence: its rest gets the Esc
            // delay to arrive, then they are taken as they are.
            const Wait w = waitReadable(s.inFd, s.options.escDelayMs);
            if (w == Wait::Timeout) {
                if (const auto input = s.decoder.next(true)) s.takeDecoded(*input);
            } else if (w == Wait::Hangup) {
                s.hungUp = true;
            } else if (w == Wait::Ready && ++emptyReads > 3) {
                s.hungUp = true;
            }
            continue;
        }

        const long long now = s.nowMs();
        if (timeoutMs >= 0 && now - start >= timeoutMs) return InputEvent{};
        int wait = timeoutMs < 0 ? -1 : static_cast<int>(timeoutMs - (now - start));
        const int untilAuto = s.mouse.msUntilAuto(now);
        if (untilAuto >= 0 && (wait < 0 || untilAuto < wait)) wait = untilAuto;
        // Woken at the answers' deadline, to settle them without input.
        if (s.answersPending) {
            const int untilDeadline = static_cast<int>(std::max(s.answersDeadlineMs - now, 0LL));
            if (wait < 0 || untilDeadline < wait) wait = untilDeadline;
        }
        switch (waitReadable(s.inFd, wait)) {
            case Wait::Ready:
                // Readable, yet the library read nothing: end of input.
                if (++emptyReads > 3) s.hungUp = true;
                break;
            case Wait::Hangup: s.hungUp = true; break;
            case Wait::Timeout:
            case Wait::Interrupted: break;  // a resize shows up on the next read
        }
    }
}

}  // namespace term
