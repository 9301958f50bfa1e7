#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace record {

namespace detail {

// The bucket count the platform's hash map picks for at least min entries.
inline int32_t hashPrimeAtLeast(int64_t min) {
    static constexpr int32_t kPrimes[] = {
        3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
        1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
        21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307,
        270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191,
        2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    for (int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    auto isPrime = [](int64_t n) {
        if (n % 2 == 0) return n == 2;
        for (int64_t d = 3; d * d <= n; d += 2) {
            if (n % d == 0) return false;
        }
        return true;
    };
    for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
        if (isPrime(i) && (i - 1) % 101 != 0) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(min);
}

}  // namespace detail

// Key hashing and equality of OrderedMap; record.h adds the ones of record keys (by their fields).
template <class K>
struct KeyHash {
    size_t operator()(const K& k) const { return std::hash<K>{}(k); }
};
template <class K>
struct KeyEqual {
    bool operator()(const K& a, const K& b) const { return a == b; }
};

// A hash map that iterates in insertion order, with the slot reuse of the platform's standard
// hash map: a removed entry leaves a free slot, and the next insertion fills the most recently
// freed slot, so that key then appears where the removed one was.
template <class K, class V, class Hash = KeyHash<K>, class Eq = KeyEqual<K>>
class OrderedMap {
    struct Entry {
        std::optional<std::pair<const K, V>> kv;
        size_t hash = 0;
        int32_t next = -1;  // next entry in the bucket chain, or next free slot
    };

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iter {
        using Vec = std::conditional_t<Const, const std::vector<Entry>, std::vector<Entry>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(Vec* v, size_t i) : v_(v), i_(i) { skip(); }
        operator Iter<true>() const { return Iter<true>(v_, i_); }
        reference operator*() const { return *(*v_)[i_].kv; }
        pointer operator->() const { return &*(*v_)[i_].kv; }
        Iter& operator++() {
            ++i_;
            skip();
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }
        size_t slot() const { return i_; }

    private:
        void skip() {
            while (v_ && i_ < v_->size() && !(*v_)[i_].kv) ++i_;
        }
        Vec* v_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& o) {
        if (this != &o) {
            OrderedMap copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& kv : init) insert(kv.first, kv.second);
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // What the platform's hash map would count for the same history, and the byte form keeps:
    // its changes (every addition, removal and clearing) and its bucket count (3 at the first
    // addition, grown to the next prime past twice the slots when every slot is taken; kept by
    // removals and clearing).
    int32_t version() const { return version_; }
    int32_t hashSize() const { return hashSize_; }
    // Takes both over from a stored map, once its pairs are in.
    void setHistory(int32_t version, int32_t hashSize) {
        version_ = version;
        hashSize_ = hashSize;
    }

    iterator begin() { return iterator(&entries_, 0); }
    iterator end() { return iterator(&entries_, entries_.size()); }
    const_iterator begin() const { return const_iterator(&entries_, 0); }
    const_iterator end() const { return const_iterator(&entries_, entries_.size()); }

    iterator find(const K& key) {
        const int32_t i = locate(key);
        return i < 0 ? end() : iterator(&entries_, static_cast<size_t>(i));
    }
    const_iterator find(const K& key) const {
        const int32_t i = locate(key);
        return i < 0 ? end() : const_iterator(&entries_, static_cast<size_t>(i));
    }
    bool contains(const K& key) const { return locate(key) >= 0; }

    V& at(const K& key) {
        const int32_t i = locate(key);
        if (i < 0) throw std::out_of_range("OrderedMap::at: no such key");
        return entries_[static_cast<size_t>(i)].kv->second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }

    // The value of key, added with a default value when missing.
    V& operator[](const K& key) { return emplace(key).first->second; }

    // Adds key with value when missing; an existing key keeps its value.
    std::pair<iterator, bool> insert(const K& key, V value) { return emplace(key, std::move(value)); }

    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        const size_t h = Hash{}(key);
        if (const int32_t i = locate(key, h); i >= 0) return {iterator(&entries_, static_cast<size_t>(i)), false};
        if (buckets_.empty() || count_ + 1 > buckets_.size()) rehash(buckets_.empty() ? 4 : buckets_.size() * 2);
        size_t slot;
        ++version_;
        if (freeList_ >= 0) {
            slot = static_cast<size_t>(freeList_);
            freeList_ = entries_[slot].next;
        } else {
            if (hashSize_ == 0) hashSize_ = detail::hashPrimeAtLeast(0);
            if (entries_.size() == static_cast<size_t>(hashSize_)) {
                hashSize_ = detail::hashPrimeAtLeast(2 * static_cast<int64_t>(hashSize_));
            }
            slot = entries_.size();
            entries_.emplace_back();
        }
        Entry& e = entries_[slot];
        e.kv.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                     std::forward_as_tuple(std::forward<Args>(args)...));
        e.hash = h;
        int32_t& head = buckets_[h % buckets_.size()];
        e.next = head;
        head = static_cast<int32_t>(slot);
        ++count_;
        return {iterator(&entries_, slot), true};
    }

    // Room for n entries in all, so that filling the map up to n moves nothing (the history the
    // byte form keeps is not touched).
    void reserve(size_t n) {
        entries_.reserve(n);
        size_t buckets = buckets_.empty() ? 4 : buckets_.size();
        while (buckets < n) buckets *= 2;
        if (buckets != buckets_.size()) rehash(buckets);
    }

    // Removes key; its slot is the next one filled.
    bool erase(const K& key) {
        if (buckets_.empty()) return false;
        const size_t h = Hash{}(key);
        int32_t* link = &buckets_[h % buckets_.size()];
        while (*link >= 0) {
            Entry& e = entries_[static_cast<size_t>(*link)];
            if (e.hash == h && Eq{}(e.kv->first, key)) {
                const int32_t slot = *link;
                *link = e.next;
                e.kv.reset();
                e.next = freeList_;
                freeList_ = slot;
                --count_;
                ++version_;
                return true;
            }
            link = &e.next;
        }
        return false;
    }

    void clear() {
        if (count_ > 0) ++version_;
        entries_.clear();
        buckets_.clear();
        freeList_ = -1;
        count_ = 0;
    }

    // Equal when both iterate the same pairs in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        auto j = b.begin();
        for (const auto& kv : a) {
            if (!Eq{}(kv.first, j->first) || !(kv.second == j->second)) return false;
            ++j;
        }
        return true;
    }

private:
    int32_t locate(const K& key) const { return buckets_.empty() ? -1 : locate(key, Hash{}(key)); }
    int32_t locate(const K& key, size_t h) const {
        if (buckets_.empty()) return -1;
        for (int32_t i = buckets_[h % buckets_.size()]; i >= 0; i = entries_[static_cast<size_t>(i)].next) {
            const Entry& e = entries_[static_cast<size_t>(i)];
            if (e.hash == h && Eq{}(e.kv->first, key)) return i;
        }
        return -1;
    }

    void rehash(size_t n) {
        buckets_.assign(n, -1);
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.kv) continue;
            int32_t& head = buckets_[e.hash % n];
            e.next = head;
            head = static_cast<int32_t>(i);
        }
    }

    std::vector<Entry> entries_;
    std::vector<int32_t> buckets_;
    int32_t freeList_ = -1;
    size_t count_ = 0;
    int32_t version_ = 0;
    int32_t hashSize_ = 0;
};

}  // namespace record
