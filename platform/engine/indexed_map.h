/*
 * Stores key and value pairs in insertion order in a deque, with a hash index from a view of each
 * key to its position. The two must change together: emplace adds to both, and erase rebuilds
 * both. The index owns no text, so each view has to point at the key inside this map's own deque.
 * Keys must convert to std::string_view.
 */
#pragma once

#include <compare>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace eng {

// The object type of the program's JSON values: members keep the order they were written in
// (a dump reads in a fixed order, a scene file's messages follow the file) and are found by a
// hash index, so an object of n members costs linear time to build, where a list searched member
// by member would cost n squared. Members live in a deque, which never moves them, so the index
// can point at their keys. Removing a member rebuilds the rest (the program never does).
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedMap {
  public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using Container = std::deque<value_type, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    using key_compare = std::equal_to<>;

    IndexedMap() = default;
    explicit IndexedMap(const Allocator&) {}
    template <class It> IndexedMap(It first, It last, const Allocator& = Allocator()) {
        // A repeated key keeps its first value, since emplace leaves an existing member alone.
        for (; first != last; ++first)
            emplace(first->first, first->second);
    }
    IndexedMap(std::initializer_list<value_type> init, const Allocator& a = Allocator())
        : IndexedMap(init.begin(), init.end(), a) {}
    // A copied index would hold views of the other map's keys, so it is built afresh from the
    // copied members.
    IndexedMap(const IndexedMap& other) : items_(other.items_) { reindex(); }
    IndexedMap(IndexedMap&& other) noexcept = default; // the members stay where they are
    // Taking the argument by value does the copying or moving before the swap, so a copy that
    // throws leaves this map unchanged.
    IndexedMap& operator=(IndexedMap other) noexcept {
        swap(other);
        return *this;
    }
    void swap(IndexedMap& other) noexcept {
        items_.swap(other.items_);
        index_.swap(other.index_);
    }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    size_type size() const noexcept { return items_.size(); }
    size_type max_size() const noexcept { return items_.max_size(); }
    bool empty() const noexcept { return items_.empty(); }
    void clear() noexcept {
        // The views go first, while the keys they point at still exist.
        index_.clear();
        items_.clear();
    }

    template <class K, class... Args> std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        // An existing key returns its member untouched, with the arguments unused.
        if (auto found = find(key); found != end()) return {found, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        // The view is taken from the stored key, not from the argument, which may be gone after
        // the call.
        index_.emplace(std::string_view(items_.back().first), items_.size() - 1);
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        return emplace(value.first, value.second);
    }
    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    template <class It> void insert(It first, It last) {
        for (; first != last; ++first)
            insert(*first);
    }

    template <class K> iterator find(const K& key) {
        auto it = index_.find(std::string_view(key));
        // Deque iterators are random access, so stepping to the stored position takes constant
        // time.
        return it == index_.end() ? end() : begin() + static_cast<difference_type>(it->second);
    }
    template <class K> const_iterator find(const K& key) const {
        auto it = index_.find(std::string_view(key));
        return it == index_.end() ? end() : begin() + static_cast<difference_type>(it->second);
    }
    template <class K> size_type count(const K& key) const { return find(key) == end() ? 0 : 1; }
    template <class K> T& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K> const T& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }
    // A missing key is added with a value-initialised T; the const overload cannot add, so it
    // throws through at().
    template <class K> T& operator[](K&& key) {
        return emplace(std::forward<K>(key)).first->second;
    }
    template <class K> const T& operator[](const K& key) const { return at(key); }

    iterator erase(const_iterator first, const_iterator last) {
        // With five members, erasing positions 1 and 2 gives at = 1 and gone = 2: members 0, 3 and
        // 4 are kept and the result points at old member 3.
        difference_type at = first - cbegin();
        difference_type gone = last - first;
        Container kept;
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            difference_type i = it - items_.begin();
            // The value is moved, but the key is const and so is copied.
            if (i < at || i >= at + gone) kept.emplace_back(std::move(*it));
        }
        items_.swap(kept);
        // Members now have new addresses and positions, so every index entry has to be made again.
        reindex();
        return begin() + at;
    }
    iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
    // Without this overload a mutable iterator would match the template below better and be taken
    // for a key.
    iterator erase(iterator pos) {
        return erase(const_iterator(pos), std::next(const_iterator(pos)));
    }
    template <class K> size_type erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }

    // Order counts: the same members written in another order compare unequal.
    friend bool operator==(const IndexedMap& a, const IndexedMap& b) {
        return a.items_ == b.items_;
    }
#if defined(__cpp_lib_three_way_comparison)
    friend auto operator<=>(const IndexedMap& a, const IndexedMap& b) {
        return a.items_ <=> b.items_;
    }
#else
    // A C++ library without <=> on its containers; the JSON library then orders with <.
    friend bool operator<(const IndexedMap& a, const IndexedMap& b) {
        return a.items_ < b.items_;
    }
#endif

  private:
    void reindex() {
        index_.clear();
        index_.reserve(items_.size());
        for (size_t i = 0; i < items_.size(); ++i)
            index_.emplace(std::string_view(items_[i].first), i);
    }

    Container items_;
    std::unordered_map<std::string_view, size_t> index_;
};

} // namespace eng
