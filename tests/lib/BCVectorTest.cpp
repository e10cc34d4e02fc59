#include "BCRefPtr.h"
#include "BCVector.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<int32_t> CapacitiesWhileAdding(int32_t growStep, int adds)
{
    BCVector<int> vector(0, growStep);
    std::vector<int32_t> capacities;
    for (int i = 0; i < adds; ++i) {
        vector.Add(i);
        if (capacities.empty() || capacities.back() != vector.GetCapacity())
            capacities.push_back(vector.GetCapacity());
    }
    return capacities;
}

std::vector<char> Items(const BCVector<char>& vector)
{
    return std::vector<char>(vector.begin(), vector.end());
}

TEST(BCVector, GrowthSteps)
{
    EXPECT_EQ(CapacitiesWhileAdding(0, 64),
              (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63, 70}));
    EXPECT_EQ(CapacitiesWhileAdding(10, 25), (std::vector<int32_t>{10, 20, 30}));
    BCVector<int> large(8192, 0);
    for (int i = 0; i <= 8192; ++i)
        large.Add(i);
    EXPECT_EQ(large.GetCapacity(), 8192 + 1024);
    EXPECT_EQ(large[8192], 8192);
}

TEST(BCVector, InsertRemoveAndSearch)
{
    BCVector<char> v;
    v.Add('a');
    v.Add('b');
    v.InsertAt(0, 'x');
    EXPECT_EQ(Items(v), (std::vector<char>{'x', 'a', 'b'}));
    EXPECT_EQ(v.RemoveAt(1), 'a');
    EXPECT_EQ(Items(v), (std::vector<char>{'x', 'b'}));
    v.InsertAt(2, 'x');
    EXPECT_EQ(v.Remove('x'), 2); // the later of two equal items
    EXPECT_EQ(Items(v), (std::vector<char>{'x', 'b'}));
    EXPECT_EQ(v.Remove('z'), -1);
    EXPECT_EQ(Items(v), (std::vector<char>{'x', 'b'}));
    EXPECT_EQ(*v.ElementAt(1), 'b');
    v.RemoveAll();
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_EQ(v.GetCapacity(), 0);

    BCValueVector values;
    values.Add(0x0102030405060708ull);
    EXPECT_EQ(values[0], 0x0102030405060708ull);
    EXPECT_EQ(sizeof(values[0]), 8u);
}

struct Counted {
    explicit Counted(int* deletes) : m_deletes(deletes) {}
    virtual ~Counted() { ++*m_deletes; }
    int* m_deletes;
};

TEST(BCPtrVector, DeleteAllDeletesEachItemOnceAndKeepsCapacity)
{
    int deletes = 0;
    {
        BCPtrVector<Counted> v;
        v.Add(new Counted(&deletes));
        v.Add(nullptr);
        v.Add(new Counted(&deletes));
        int32_t capacity = v.GetCapacity();
        v.DeleteAll();
        EXPECT_EQ(deletes, 2);
        EXPECT_EQ(v.GetCount(), 0);
        EXPECT_EQ(v.GetCapacity(), capacity);
    }
    EXPECT_EQ(deletes, 2);
    Counted* survivor = new Counted(&deletes);
    {
        BCPtrVector<Counted> v;
        v.Add(survivor);
    }
    EXPECT_EQ(deletes, 2) << "the destructor frees only the array";
    delete survivor;
}

struct Shared : BCRefCounted {
    explicit Shared(int* deletes) : m_deletes(deletes) {}
    ~Shared() override { ++*m_deletes; }
    int* m_deletes;
    BCRefPtr<Shared> m_next;
};

TEST(BCRefPtr, CountsReferences)
{
    int deletes = 0;
    Shared* object = new Shared(&deletes);
    EXPECT_EQ(object->GetRefCount(), 0);
    BCRefPtr<Shared> a(object);
    BCRefPtr<Shared> b(a);
    EXPECT_EQ(object->GetRefCount(), 2);
    a.Release();
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(object->GetRefCount(), 1);
    b.AssignRaw(object);
    EXPECT_EQ(object->GetRefCount(), 1);
    b = b;
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(deletes, 0);
    b.Release();
    EXPECT_EQ(deletes, 1);
}

TEST(BCRefPtr, AssigningAnObjectKeptAliveOnlyByTheOldOne)
{
    int deletes = 0;
    BCRefPtr<Shared> p(new Shared(&deletes));
    p->m_next = BCRefPtr<Shared>(new Shared(&deletes));
    BCRefPtr<Shared>& q = p->m_next;
    p = q; // q's object is owned only by p's object
    EXPECT_EQ(deletes, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetRefCount(), 1);
    p.Release();
    EXPECT_EQ(deletes, 2);
}

TEST(BCRefPtr, ThreadsShareOneObject)
{
    int deletes = 0;
    BCRefPtr<Shared> root(new Shared(&deletes));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&root] {
            for (int i = 0; i < 100000; ++i) {
                BCRefPtr<Shared> copy(root);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(root->GetRefCount(), 1);
    EXPECT_EQ(deletes, 0);
    root.Release();
    EXPECT_EQ(deletes, 1);
}

} // namespace
