// TStream: a sequence of bytes with a position, and objects on it.
//
// Errors are kept in the stream: the first failure sets status() (negative)
// and errorInfo() and calls the registry's error handler; from then on reads
// give zero bytes, writes and seeks do nothing, getPos and getSize give -1,
// until reset(). So a caller can run a whole sequence of reads or writes and
// test the status once at the end.
//
// Integers are little-endian. A string is a length byte followed by that
// many characters (at most 255).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/ui/data/streamregistry.h"

// Stream status values (TStream::status).
enum : int {
    stOk = 0,
    stError = -1,       // access error (a seek or truncate failed)
    stInitError = -2,   // the stream could not be opened or created
    stReadError = -3,   // read past the end, or stored data that makes no object
    stWriteError = -4,  // a write failed (the disk is full, ...)
    stGetError = -5,    // get of an unregistered type; errorInfo is the type number
    stPutError = -6,    // put of an unregistered type, or a value the format cannot hold
};

class TStream {
public:
    // `registry` (may be null: no types, no error handler) must outlive the stream.
    explicit TStream(const TStreamRegistry* registry = nullptr) : registry_(registry) {}
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    int status() const { return status_; }
    // For stInitError, stReadError, stWriteError and stError from a file: the
    // I/O result code (0 for a read past the end or bad stored data); for
    // stGetError and stPutError: the type number (0 for an unregistered type
    // or a value the format cannot hold).
    int errorInfo() const { return errorInfo_; }
    void reset() {
        status_ = stOk;
        errorInfo_ = 0;
    }
    // Records a failure (the first one wins) and calls the error handler.
    void error(int code, int info);

    const TStreamRegistry* registry() const { return registry_; }

    // Bytes. A short read sets stReadError and zero-fills the rest.
    virtual void read(void* buffer, std::size_t count) = 0;
    virtual void write(const void* buffer, std::size_t count) = 0;
    virtual void seek(std::int64_t pos) = 0;
    virtual std::int64_t getPos() = 0;
    virtual std::int64_t getSize() = 0;
    virtual void truncate() = 0;  // cuts the stream at the current position
    virtual void flush() {}       // hands buffered data on (to the file)

    // Bytes left between the position and the end; 0 after an error.
    std::int64_t remaining();

    // A read that fails gives 0, or an empty string.
    std::uint8_t readUInt8();
    std::uint16_t readUInt16();
    std::int16_t readInt16() { return static_cast<std::int16_t>(readUInt16()); }
    std::uint32_t readUInt32();
    std::int32_t readInt32() { return static_cast<std::int32_t>(readUInt32()); }
    std::string readString();

    void writeUInt8(std::uint8_t value) { write(&value, 1); }
    void writeUInt16(std::uint16_t value);
    void writeInt16(std::int16_t value) { writeUInt16(static_cast<std::uint16_t>(value)); }
    void writeUInt32(std::uint32_t value);
    void writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }
    // A string longer than 255 characters sets stPutError and writes nothing.
    void writeString(std::string_view s);

    // Copies `count` bytes from the position of `source` to here.
    void copyFrom(TStream& source, std::int64_t count);

    // Reads an object: its type number, then the registered loader. Returns
    // null for type 0 (no object, status stays stOk); for an unregistered
    // type (stGetError with the number); for a registered type that is not
    // T or one of the bases it was registered with (stGetError with the
    // number); and when loading fails (the loader's status, else stReadError).
    // The stream's position is then unspecified.
    template <class T>
    std::unique_ptr<T> get() {
        const TStreamRec* rec = nullptr;
        void* object = getObject(rec);
        if (object == nullptr) return nullptr;
        void* typed = rec->upcast(object, std::type_index(typeid(T)));
        if (typed == nullptr) {
            rec->destroy(object);
            error(stGetError, rec->objType);
            return nullptr;
        }
        return std::unique_ptr<T>(static_cast<T*>(typed));
    }

    // Writes an object: the type number of its exact type, then what the
    // registered writer writes; a null object is the type number 0. An
    // unregistered type sets stPutError and writes nothing.
    template <class T>
    void put(const T* object) {
        if (object == nullptr) {
            putObject(nullptr, std::type_index(typeid(void)));
        } else if constexpr (std::is_polymorphic_v<T>) {
            putObject(dynamic_cast<const void*>(object), std::type_index(typeid(*object)));
        } else {
            putObject(object, std::type_index(typeid(T)));
        }
    }

private:
    void* getObject(const TStreamRec*& rec);
    void putObject(const void* mostDerived, std::type_index type);

    const TStreamRegistry* registry_;
    int status_ = stOk;
    int errorInfo_ = 0;
};
