// The class library's growable arrays, with a fixed growth rule that stored layouts rely on.
#pragma once

#include <algorithm>
#include <cstdint>

template <class T> class BCVector {
public:
    explicit BCVector(int32_t initialCapacity = 0, int32_t growStep = 0) : m_growStep(growStep)
    {
        SetCapacity(initialCapacity);
    }
    virtual ~BCVector() { RemoveAll(); }
    BCVector(const BCVector&) = delete;
    BCVector& operator=(const BCVector&) = delete;

    // -1 grows by one step. A capacity of 0 keeps the old array. Never below the count.
    void SetCapacity(int32_t capacity)
    {
        if (capacity == -1)
            capacity = m_capacity + NextStep();
        if (capacity < m_count)
            capacity = m_count;
        m_capacity = capacity;
        if (capacity == 0)
            return;
        T* data = new T[capacity];
        std::copy(m_data, m_data + m_count, data);
        delete[] m_data;
        m_data = data;
    }

    int32_t Add(const T& item)
    {
        if (m_count == m_capacity)
            SetCapacity(-1);
        m_data[m_count] = item;
        return m_count++;
    }

    void InsertAt(int32_t index, const T& item)
    {
        if (m_count == m_capacity)
            SetCapacity(-1);
        std::copy_backward(m_data + index, m_data + m_count, m_data + m_count + 1);
        m_data[index] = item;
        ++m_count;
    }

    T RemoveAt(int32_t index)
    {
        T item = m_data[index];
        std::copy(m_data + index + 1, m_data + m_count, m_data + index);
        --m_count;
        return item;
    }

    // Removes the last item equal to the given one; -1 when there is none.
    int32_t Remove(const T& item)
    {
        for (int32_t i = m_count - 1; i >= 0; --i) {
            if (m_data[i] == item) {
                RemoveAt(i);
                return i;
            }
        }
        return -1;
    }

    T* ElementAt(int32_t index) { return &m_data[index]; }
    const T* ElementAt(int32_t index) const { return &m_data[index]; }
    T& operator[](int32_t index) { return m_data[index]; }
    const T& operator[](int32_t index) const { return m_data[index]; }

    void RemoveAll()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = m_capacity = 0;
    }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetGrowStep() const { return m_growStep; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

protected:
    int32_t NextStep() const
    {
        return m_growStep != 0 ? m_growStep : std::clamp<int32_t>(m_count / 8, 4, 1024);
    }

    T* m_data = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    int32_t m_growStep;
};

// A vector of pointers to polymorphic objects. Its destructor frees only the array: the owner
// calls DeleteAll first.
template <class T> class BCPtrVector : public BCVector<T*> {
public:
    using BCVector<T*>::BCVector;

    void DeleteAll()
    {
        for (int32_t i = 0; i < this->m_count; ++i)
            delete this->m_data[i];
        this->m_count = 0;
    }
};

// A vector of 8-byte items.
class BCValueVector : public BCVector<uint64_t> {
public:
    using BCVector<uint64_t>::BCVector;
};
