// TStreamRegistry: the object types a program can put on and get from a
// stream, each under a 16-bit type number, and the program's stream-error
// handler. A program builds one, registers its types at start-up and hands
// it to the streams it opens; there is no registry of its own in the
// framework.
//
// On the stream an object is its type number (little-endian) followed by
// what its writer wrote; type number 0 stands for no object. See
// TStream::get and TStream::put.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

class TStream;

// Called whenever a stream's status turns to an error, with that stream.
using StreamErrorHandler = std::function<void(TStream&)>;

// Type numbers of the framework's stored types.
enum : std::uint16_t {
    otNull = 0,               // no object
    otStringCollection = 51,  // TStringCollection (see stringcollectionstream.h)
    otMemo = 71,              // TMemo, registered by the memo editor
};

// A registered type, with its object behind void pointers: `load` builds a
// new object from the stream (null when it cannot), `store` writes one,
// `destroy` deletes one, `upcast` turns a pointer to the object into a
// pointer to one of the types it may be got as (null for any other type).
struct TStreamRec {
    std::uint16_t objType = otNull;
    std::function<void*(TStream&)> load;
    std::function<void(TStream&, const void*)> store;
    void (*destroy)(void*) = nullptr;
    void* (*upcast)(void* object, std::type_index as) = nullptr;
};

class TStreamRegistry {
public:
    template <class T>
    using Loader = std::function<std::unique_ptr<T>(TStream&)>;
    template <class T>
    using Storer = std::function<void(TStream&, const T&)>;

    // Registers T under `objType` (not 0), replacing an earlier registration
    // of the number or the type. The object can be got as T or as any of
    // `Bases` (which must have virtual destructors). A loader reports bad
    // data by returning null or by setting the stream's error status.
    template <class T, class... Bases>
    void registerType(std::uint16_t objType, Loader<T> load, Storer<T> store) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "Bases must be bases of T");
        static_assert((std::has_virtual_destructor_v<Bases> && ...), "Bases are deleted through");
        TStreamRec rec;
        rec.objType = objType;
        rec.load = [load = std::move(load)](TStream& s) -> void* { return load(s).release(); };
        rec.store = [store = std::move(store)](TStream& s, const void* obj) { store(s, *static_cast<const T*>(obj)); };
        rec.destroy = [](void* obj) { delete static_cast<T*>(obj); };
        rec.upcast = [](void* obj, std::type_index as) -> void* {
            T* object = static_cast<T*>(obj);
            const std::pair<std::type_index, void*> views[] = {{typeid(T), object},
                                                               {typeid(Bases), static_cast<Bases*>(object)}...};
            for (const auto& [type, pointer] : views) {
                if (type == as) return pointer;
            }
            return nullptr;
        };
        add(std::type_index(typeid(T)), std::move(rec));
    }

    // The registration of a type number, or of an object's exact type; null when unknown.
    const TStreamRec* find(std::uint16_t objType) const;
    const TStreamRec* find(std::type_index type) const;

    void setErrorHandler(StreamErrorHandler handler) { errorHandler_ = std::move(handler); }
    const StreamErrorHandler& errorHandler() const { return errorHandler_; }

private:
    void add(std::type_index type, TStreamRec rec);

    std::unordered_map<std::uint16_t, TStreamRec> byNumber_;
    std::unordered_map<std::type_index, std::uint16_t> numberOf_;
    StreamErrorHandler errorHandler_;
};
