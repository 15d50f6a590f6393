// LiveList: every live component of one kind, kept by its constructors and destructor, so
// point casts and the interface walk need not scan the whole scene. It lives in the base
// class rather than in Awake/OnDestroy so a subclass that overrides those hooks stays
// listed. The list holds components of any scene, active or not: users filter.
// Relies on nothing but the standard library; one main thread.
#pragma once
#include <cstddef>
#include <vector>

namespace mm {

template <class T>
class LiveList {
 public:
  // The live components, unordered (removal moves the last entry into the hole): sort by
  // component id where order matters. Iterate with a range-for; do not create or destroy
  // components of this kind while iterating.
  class Range {
   public:
    class Iterator {
     public:
      explicit Iterator(LiveList* const* at) : at_(at) {}
      // Entries are stored as the base and turned into T only here, once fully built.
      T* operator*() const { return static_cast<T*>(*at_); }
      Iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator!=(const Iterator& o) const { return at_ != o.at_; }

     private:
      LiveList* const* at_;
    };
    Iterator begin() const { return Iterator(list_.data()); }
    Iterator end() const { return Iterator(list_.data() + list_.size()); }
    std::size_t size() const { return list_.size(); }

   private:
    friend class LiveList;
    explicit Range(const std::vector<LiveList*>& list) : list_(list) {}
    const std::vector<LiveList*>& list_;
  };
  static Range All() { return Range(Storage()); }

 protected:
  LiveList() { Add(); }
  LiveList(const LiveList&) { Add(); }  // a copy is a new component: list it too
  LiveList& operator=(const LiveList&) { return *this; }
  ~LiveList() {
    auto& list = Storage();
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
  }

 private:
  static std::vector<LiveList*>& Storage() {
    static std::vector<LiveList*> list;
    return list;
  }
  void Add() {
    auto& list = Storage();
    slot_ = list.size();
    list.push_back(this);
  }
  std::size_t slot_ = 0;
};

}  // namespace mm
