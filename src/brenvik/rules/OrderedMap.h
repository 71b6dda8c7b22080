#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brenvik {

// A map that enumerates in the order its keys were first added; replacing a value keeps its
// place. The board's tables rely on that order for their tie-breaks.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    // Adds the key at the end, or replaces its value in place.
    void Set(const K& key, V value) {
        const auto found = _index.find(key);
        if (found != _index.end()) {
            _entries[found->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    // Adds the key only when it is new; returns whether it was added.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) {
            return false;
        }
        Set(key, std::move(value));
        return true;
    }

    bool Contains(const K& key) const { return _index.find(key) != _index.end(); }

    const V* Find(const K& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    V* Find(const K& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    // Removing keeps the order of the others; it costs a pass over the entries.
    bool Erase(const K& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            return false;
        }
        const std::size_t at = found->second;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        _index.erase(found);
        for (std::size_t i = at; i < _entries.size(); ++i) {
            _index[_entries[i].first] = i;
        }
        return true;
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& entry : _entries) {
            visit(entry.first, entry.second);
        }
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const value_type& Front() const { return _entries.front(); }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, std::size_t> _index;
};

} // namespace Brenvik
