/*
 * Cuts text into CSV records while holding little of it. For each value next() has takeUntil()
 * hand runs of bytes to a Value, which keeps them up to the limit, and has() fetches further
 * pieces when a byte past the held text is asked for. All share the position at_ in text_. has()
 * may drop what lies before at_ and move the rest, so call it before looking at a byte, and
 * address that byte from at_ afterwards.
 */
#include "quillbox/cli/csvreader.h"

namespace cli {
namespace {

// The first line is looked at this far to find the separator.
constexpr std::size_t kFindWithin = 1 << 16;

// A value as it is read: its first bytes kept up to a limit, or none kept.
class Value {
public:
    // A null `kept` stands for a value past the record's limit: it still notes whether it had
    // bytes, for CsvRecord::empty, but is not marked longer.
    Value(std::string* kept, std::size_t most) : kept_(kept), most_(most) {}
    void add(std::string_view bytes) {
        if (bytes.empty()) return;
        any_ = true;
        if (!kept_) return;
        // Cannot wrap, as no more than the room is appended. With a limit of 4, "abc" then "de"
        // leaves room for 1: "abcd" is kept and longer_ set. The cut may split a UTF-8 character.
        const std::size_t room = most_ - kept_->size();
        if (bytes.size() > room) {
            longer_ = true;
            bytes = bytes.substr(0, room);
        }
        kept_->append(bytes);
    }
    bool any() const { return any_; }
    bool longer() const { return longer_; }

private:
    std::string* kept_;
    std::size_t most_;
    bool any_ = false, longer_ = false;
};

}  // namespace

std::string DelimiterName(char delimiter) {
    return delimiter == ';'   ? "Semikolon (;)"
           : delimiter == ',' ? "Komma (,)"
                              : "\"" + std::string(1, delimiter) + "\"";
}

bool CsvReader::has(std::size_t ahead) {
    while (at_ + ahead >= text_.size() && !ended_) {
        // Once what was read takes half of what is held, it goes: each byte
        // moves at most once on average, and a long record is not held whole.
        if (at_ > 0 && at_ * 2 >= buffer_.size()) {
            // With 60 of 100 bytes read, 120 >= 100 holds: the 60 go, and at_ + ahead still means
            // the same byte.
            buffer_.erase(0, at_);
            at_ = 0;
        }
        if (!more_(buffer_)) ended_ = true;
        // Set anew each time, as erasing and appending can move the bytes the old view points at.
        text_ = buffer_;
    }
    return at_ + ahead < text_.size();
}

void CsvReader::findDelimiter() {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    // at_ does not move here, so nothing is dropped while looking ahead.
    for (std::size_t k = 0; k < kFindWithin && has(k); ++k) {
        const char c = text_[at_ + k];
        if (c == '"') {
            // A doubled quote flips this twice and changes nothing. Name;"PLZ,Ort";Tel counts two
            // semicolons and no comma.
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '\r' || c == '\n') break;
            if (c == ',') ++commas;
            if (c == ';') ++semicolons;
        }
    }
    delimiter_ = semicolons > commas ? ';' : ',';
}

template <class Value>
bool CsvReader::takeUntil(Value& value, const char* stops) {
    while (has(0)) {
        const std::size_t stop = text_.find_first_of(stops, at_);
        if (stop == std::string_view::npos) {
            value.add(text_.substr(at_));
            // The held text is used up, so has(0) can drop it when it fetches the next piece.
            at_ = text_.size();
            continue;
        }
        value.add(text_.substr(at_, stop - at_));
        at_ = stop;
        return true;
    }
    return false;
}

void CsvReader::lineEnd() {
    // When CR ends a piece, has(1) fetches the next, so a CR LF split between pieces is still one
    // line end.
    if (text_[at_] == '\r' && has(1) && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
}

CsvReader::Result CsvReader::next(std::vector<std::string>& fields, std::size_t& line) {
    CsvRecord record;
    const Result result = next(record);
    fields = std::move(record.fields);
    line = record.line;
    return result;
}

CsvReader::Result CsvReader::next(CsvRecord& record) {
    record.fields.clear();
    record.tooLong.clear();
    record.count = 0;
    record.empty = true;
    if (!has(0)) return Result::End;
    if (delimiter_ == kFindDelimiter) findDelimiter();
    record.line = line_;
    // Must follow findDelimiter(): an unsettled separator is 0, which would end this string at its
    // first byte and leave no stops.
    const char specials[] = {delimiter_, '"', '\r', '\n', '\0'};
    while (true) {
        std::string* kept = nullptr;
        if (record.count < mostValues_) kept = &record.fields.emplace_back();
        Value value(kept, mostBytes_);
        if (has(0) && text_[at_] == '"') {
            const std::size_t openedOn = line_;
            ++at_;
            while (true) {
                // Line breaks are stops here so that line_ keeps count inside quotes.
                if (!takeUntil(value, "\"\r\n")) {
                    error_ = "Zeile " + std::to_string(openedOn) +
                             ": Das Anführungszeichen am Anfang eines Werts wird nie geschlossen.";
                    return Result::Error;
                }
                const char c = text_[at_];
                if (c == '"') {
                    if (has(1) && text_[at_ + 1] == '"') {
                        value.add("\"");
                        at_ += 2;
                        continue;
                    }
                    ++at_;
                    break;
                }
                // A line break inside quotes is part of the value, as it stands.
                if (c == '\r' && has(1) && text_[at_ + 1] == '\n') {
                    value.add("\r\n");
                    at_ += 2;
                } else {
                    value.add(std::string_view(&text_[at_], 1));
                    ++at_;
                }
                ++line_;
            }
            if (has(0) && text_[at_] != delimiter_ && text_[at_] != '\r' && text_[at_] != '\n') {
                error_ = "Zeile " + std::to_string(line_) +
                         ": Nach dem schließenden Anführungszeichen eines Werts folgt weder das Trennzeichen " +
                         DelimiterName(delimiter_) + " noch ein Zeilenende.";
                return Result::Error;
            }
        } else {
            // The result is not needed: the end of the text also ends an unquoted value.
            takeUntil(value, specials);
            if (has(0) && text_[at_] == '"') {
                error_ = "Zeile " + std::to_string(line_) +
                         ": Ein Anführungszeichen mitten in einem Wert; ein Wert mit Anführungszeichen muss "
                         "ganz in Anführungszeichen stehen (darin verdoppelt).";
                return Result::Error;
            }
        }
        if (value.any()) record.empty = false;
        if (value.longer()) record.tooLong.push_back(record.count);
        ++record.count;
        if (!has(0)) return Result::Record;
        if (text_[at_] == delimiter_) {
            // A value follows even if the text ends here: "a," has two, the second empty.
            ++at_;
            continue;
        }
        lineEnd();
        return Result::Record;
    }
}

}  // namespace cli
