#include "BCWindowRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class TestEntry : public BCWindowRegistryEntry {
public:
    TestEntry(uint32_t id, const std::string& name, uint32_t tag = BCWR_TAG_CHAT)
        : BCWindowRegistryEntry(tag), m_id(id) {
        SetName(name);
    }
    // Leaves the registry before its own members go.
    ~TestEntry() override { Unregister(); }
    uint32_t GetId() override { return m_id; }
    bool Activate() override {
        ++activations;
        return true;
    }
    int activations = 0;

private:
    uint32_t m_id;
};

// An entry that ends as a thread's entry does: it leaves the registry, then lets go of its
// owner's reference; it reads as broken once destroyed.
class EndingEntry : public BCWindowRegistryEntry {
public:
    EndingEntry(uint32_t id, const std::string& name, std::atomic<int>* destroyed)
        : BCWindowRegistryEntry(BCWR_TAG_CHAT), m_id(id), m_destroyed(destroyed) {
        SetName(name);
    }
    ~EndingEntry() override {
        Unregister();
        m_whole = false;
        ++*m_destroyed;
    }
    uint32_t GetId() override { return m_whole ? m_id : kBroken; }
    void End() {
        Unregister();
        ReleaseRef();
    }
    static constexpr uint32_t kBroken = 0xFFFFFFFF;

private:
    uint32_t m_id;
    std::atomic<bool> m_whole{true};
    std::atomic<int>* m_destroyed;
};

TEST(BCWindowRegistry, AHeldEntryStaysWholeUntilItsLastHolderLetsGo) {
    BCWindowRegistry registry;
    std::atomic<int> destroyed{0};
    auto* entry = new EndingEntry(5, "room", &destroyed);
    registry.Add(entry);
    BCWindowRegistry::Held held = registry.Hold(BCWR_TAG_CHAT, 5, "room");
    ASSERT_EQ(held.Get(), entry);
    EXPECT_EQ(registry.Hold(BCWR_TAG_CHAT, 6, "room").Get(), nullptr);

    entry->End(); // its thread is over
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 5, "room"), nullptr) << "it left the registry";
    EXPECT_EQ(destroyed, 0) << "but is held";
    EXPECT_EQ(held->GetId(), 5u);
    held.Release();
    EXPECT_EQ(destroyed, 1) << "the last holder deleted it";

    auto* unheld = new EndingEntry(6, "room", &destroyed);
    registry.Add(unheld);
    unheld->End();
    EXPECT_EQ(destroyed, 2) << "nobody held it: it goes at once";

    // An entry whose owner never lets go is not deleted by its holders.
    TestEntry owned(1, "room");
    registry.Add(&owned);
    for (BCWindowRegistry::Held e = registry.HoldFirstByName("room"); e;
         e = registry.HoldNextByName(e.Get()))
        e->Activate();
    EXPECT_EQ(owned.activations, 1);
    EXPECT_EQ(registry.GetCount(), 1);
}

TEST(BCWindowRegistry, EntriesEndOnTheirThreadsWhileOthersHoldThem) {
    BCWindowRegistry registry;
    constexpr int kEnders = 4, kHolders = 4, kEntries = 400;
    std::atomic<int> destroyed{0}, broken{0}, endersLeft{kEnders};
    std::vector<std::thread> threads;
    for (int t = 0; t < kEnders; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEntries; ++i) {
                auto* entry =
                    new EndingEntry(static_cast<uint32_t>(t * kEntries + i), "room", &destroyed);
                registry.Add(entry);
                std::this_thread::yield();
                entry->End();
            }
            --endersLeft;
        });
    }
    for (int t = 0; t < kHolders; ++t) {
        threads.emplace_back([&] {
            while (endersLeft.load() > 0) {
                for (BCWindowRegistry::Held e = registry.HoldFirstByName("room"); e;
                     e = registry.HoldNextByName(e.Get())) {
                    if (e->GetId() == EndingEntry::kBroken || e->GetName() != "room")
                        ++broken;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(destroyed.load(), kEnders * kEntries);
    EXPECT_EQ(registry.GetCount(), 0);
}

TEST(BCWindowRegistry, AddAndRemove) {
    BCWindowRegistry registry;
    TestEntry a(1, "a");
    EXPECT_EQ(registry.Add(&a), 1);
    EXPECT_EQ(registry.Add(&a), 0);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(a.GetRegistry(), &registry);
    EXPECT_EQ(registry.Add(nullptr), -1);
    EXPECT_EQ(registry.Remove(nullptr), -1);

    BCWindowRegistry other;
    TestEntry b(2, "b");
    other.Add(&b);
    EXPECT_EQ(registry.Remove(&b), 0);
    EXPECT_EQ(b.GetRegistry(), &other) << "an entry not registered keeps its registry";
    EXPECT_EQ(registry.Remove(&a), 1);
    EXPECT_EQ(a.GetRegistry(), nullptr);
    EXPECT_EQ(registry.GetCount(), 0);
    EXPECT_TRUE(other.RemoveEntry(&b));
    EXPECT_FALSE(other.RemoveEntry(&b));

    // The base behaviour of the entry's operations.
    EXPECT_EQ(a.GetTag(), BCWR_TAG_CHAT);
    EXPECT_EQ(a.GetName(), "a");
    EXPECT_TRUE(a.ReservedEntryA() && a.ReservedEntryB() && a.ReservedEntryC() &&
                a.ReservedEntryD());
    EXPECT_TRUE(a.Close(nullptr));
    EXPECT_TRUE(a.Reload());
}

TEST(BCWindowRegistry, FindByTagIdAndName) {
    BCWindowRegistry registry;
    TestEntry a(7, "room"), b(7, "room", 0x12345678), c(8, "room");
    registry.Add(&a);
    registry.Add(&b);
    registry.Add(&c);
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 7, "room"), &a);
    EXPECT_EQ(registry.Find(0x12345678, 7, "room"), &b);
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 8, "room"), &c);
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 9, "room"), nullptr);
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 7, "Room"), nullptr);
    EXPECT_EQ(registry.Find(BCWR_TAG_CHAT, 7, "room "), nullptr);
}

TEST(BCWindowRegistry, WalkOneName) {
    BCWindowRegistry registry;
    TestEntry first(1, "a"), middle(2, "b"), third(3, "a");
    registry.Add(&first);
    registry.Add(&middle);
    registry.Add(&third);
    EXPECT_EQ(registry.FindFirstByName("a"), &first);
    EXPECT_EQ(registry.FindNextByName(&first), &third);
    EXPECT_EQ(registry.FindNextByName(&third), nullptr);
    EXPECT_EQ(registry.FindFirstByName("c"), nullptr);
    EXPECT_EQ(registry.FindNextByName(nullptr), nullptr);
    TestEntry stranger(4, "a");
    EXPECT_EQ(registry.FindNextByName(&stranger), nullptr);
    // How users act on every window of a room: after the lookup, outside the lock.
    for (BCWindowRegistryEntry* e = registry.FindFirstByName("a"); e;
         e = registry.FindNextByName(e))
        e->Activate();
    EXPECT_EQ(first.activations, 1);
    EXPECT_EQ(third.activations, 1);
    EXPECT_EQ(middle.activations, 0);
}

TEST(BCWindowRegistry, EntriesLeaveWhenDeleted) {
    BCWindowRegistry registry;
    auto entry = std::make_unique<TestEntry>(1, "a");
    TestEntry later(2, "a");
    registry.Add(entry.get());
    registry.Add(&later);
    entry.reset();
    EXPECT_EQ(registry.FindFirstByName("a"), &later);
    EXPECT_EQ(registry.GetCount(), 1);
}

TEST(BCWindowRegistry, EntriesOutlivingTheRegistryForgetIt) {
    auto entry = std::make_unique<TestEntry>(1, "a");
    {
        BCWindowRegistry registry;
        registry.Add(entry.get());
    }
    EXPECT_EQ(entry->GetRegistry(), nullptr);
    entry.reset(); // must not reach the registry that is gone
}

TEST(BCWindowRegistry, EightThreadsAddFindAndDelete) {
    BCWindowRegistry& registry = TheWindowRegistry();
    EXPECT_EQ(&registry, &TheWindowRegistry());
    constexpr int kThreads = 8;
    constexpr int kEntries = 200;
    TestEntry anchorA(0, "shared"), anchorB(0, "shared");
    registry.Add(&anchorA);
    registry.Add(&anchorB);
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::unique_ptr<TestEntry>> mine;
            for (int i = 0; i < kEntries; ++i) {
                std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
                mine.push_back(std::make_unique<TestEntry>(static_cast<uint32_t>(i), name));
                if (registry.Add(mine.back().get()) != 1)
                    ++failures;
                if (registry.Find(BCWR_TAG_CHAT, static_cast<uint32_t>(i), name) !=
                    mine.back().get())
                    ++failures;
                BCWindowRegistryEntry* shared = registry.FindFirstByName("shared");
                if (shared != &anchorA || registry.FindNextByName(shared) != &anchorB)
                    ++failures;
            }
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (int i = 0; i < kEntries; i += 2)
                mine[static_cast<size_t>(i)].reset(); // the destructor leaves
            for (int i = 1; i < kEntries; i += 2) {
                if (registry.Remove(mine[static_cast<size_t>(i)].get()) != 1)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(registry.GetCount(), 2);
    registry.Remove(&anchorA);
    registry.Remove(&anchorB);
    EXPECT_EQ(registry.GetCount(), 0);
}

} // namespace
