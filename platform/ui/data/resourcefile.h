// TResourceFile: objects stored under string keys in one stream.
//
// Layout (integers little-endian, offsets from the start of the stream):
//
//   0      4  signature 'F','B','P','R'
//   4      4  index offset: the resource data lies in [8, index offset)
//   8         resource data: each object as TStream::put writes it
//   index  4  number of keys
//             per key, in ascending byte order of the keys:
//               4  offset of the object
//               4  size of the object in bytes
//               1+n the key: a length byte and n characters
//   The stream ends with the index.
//
// put() writes the object where the index stood and keeps the index in
// memory; flush() (also run by the destructor) writes the index behind the
// data, cuts the stream there and writes the header. Until then the stream
// on disk is not a consistent resource file. Replacing or removing a key
// leaves the old object's bytes in the data as garbage: the file only grows,
// and nothing is compacted.
//
// A stream of size 0 is an empty resource file (written once something is
// put). Any other stream must hold a whole, consistent index: a wrong
// signature, an index offset outside the stream, more keys than the index's
// bytes can hold, an object outside the data or keys out of order set
// stReadError on the stream (through its error handler) and leave the index
// empty; so does a stored object that does not fit its recorded size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/data/stream.h"

class TResourceFile {
public:
    explicit TResourceFile(std::unique_ptr<TStream> aStream);
    ~TResourceFile();  // flush()
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    TStream& stream() { return *stream_; }

    int count() const { return static_cast<int>(index_.size()); }
    // The key at `i` (0..count-1, in ascending order); empty outside.
    std::string keyAt(int i) const;

    // The object stored under `key`; null when there is none (the status
    // stays stOk) or when it cannot be read (see TStream::get).
    template <class T>
    std::unique_ptr<T> get(std::string_view key) {
        const Entry* entry = find(key);
        if (entry == nullptr || stream_->status() != stOk) return nullptr;
        stream_->seek(entry->offset);
        std::unique_ptr<T> object = stream_->get<T>();
        if (object != nullptr && !readWithin(*entry)) return nullptr;
        return object;
    }

    // Stores `object` under `key` (at most 255 characters; a longer key sets
    // stPutError), replacing what was stored under it.
    template <class T>
    void put(const T* object, std::string_view key) {
        if (!beginPut(key)) return;
        stream_->put(object);
        endPut(key);
    }

    void remove(std::string_view key);
    // Writes the index and the header if anything changed.
    void flush();

private:
    struct Entry {
        std::string key;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    void readIndex();
    const Entry* find(std::string_view key) const;
    bool readWithin(const Entry& entry);  // whether the last get stayed inside the entry
    bool beginPut(std::string_view key);
    void endPut(std::string_view key);

    std::unique_ptr<TStream> stream_;
    std::vector<Entry> index_;   // ascending by key
    std::uint32_t dataEnd_ = 8;  // where the index stands (and the next object goes)
    bool modified_ = false;      // the index or the data differ from what the header describes
};
