// Intrusive reference counting for objects that several threads share (messages, users).
#pragma once

#include <atomic>
#include <cstdint>

class BCRefCounted {
public:
    BCRefCounted() = default;
    BCRefCounted(const BCRefCounted&) : m_refCount(0) {}
    BCRefCounted& operator=(const BCRefCounted&) { return *this; }
    virtual ~BCRefCounted() = default;

    int32_t AddRef() { return ++m_refCount; }
    // Deletes the object when the count reaches 0; returns the new count.
    int32_t ReleaseRef()
    {
        int32_t count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }
    int32_t GetRefCount() const { return m_refCount.load(); }

private:
    std::atomic<int32_t> m_refCount{0};
};

template <class T> class BCRefPtr {
public:
    BCRefPtr() = default;
    BCRefPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    BCRefPtr(const BCRefPtr& other) : BCRefPtr(other.m_object) {}
    ~BCRefPtr() { Release(); }

    // The new reference is taken before the old one is released: the old object may be all
    // that keeps the new one alive.
    BCRefPtr& operator=(const BCRefPtr& other)
    {
        if (m_object != other.m_object)
            AssignRaw(other.m_object);
        return *this;
    }

    void AssignRaw(T* object)
    {
        if (object)
            object->AddRef();
        T* old = m_object;
        m_object = object;
        if (old)
            old->ReleaseRef();
    }

    void Release()
    {
        T* old = m_object;
        m_object = nullptr;
        if (old)
            old->ReleaseRef();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
