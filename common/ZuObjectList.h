#pragma once
// TZuObjectList: a list that owns its items. Items are created by the list from the item class it was
// given (a factory of that class, so that subclasses of items come out of it), freed by the list, and
// an item freed directly takes itself out of its list.
#include <functional>
#include <typeinfo>
#include <vector>

class TZuObjectList;

class TZuObjectListItem {
public:
    // Remembers the owning list; the list's Add puts the item into it.
    explicit TZuObjectListItem(TZuObjectList* AList) : FList(AList) {}
    // Leaves the owning list, so that deleting an item directly keeps the list consistent.
    virtual ~TZuObjectListItem();
    TZuObjectListItem(const TZuObjectListItem&) = delete;
    TZuObjectListItem& operator=(const TZuObjectListItem&) = delete;

    TZuObjectList* List() const { return FList; }
    // Copies another item's data; each item class overrides it.
    virtual void Assign(const TZuObjectListItem& Source);

private:
    friend class TZuObjectList;
    TZuObjectList* FList;
};

// The class of the items a list creates.
class TZuObjectListItemClass {
public:
    using Factory = TZuObjectListItem* (*)(TZuObjectList*);

    template <class Item>
    static TZuObjectListItemClass Of()
    {
        return TZuObjectListItemClass([](TZuObjectList* list) -> TZuObjectListItem* { return new Item(list); },
                                      typeid(Item));
    }

    TZuObjectListItem* Create(TZuObjectList* list) const { return factory_(list); }
    const std::type_info& Type() const { return *type_; }
    friend bool operator==(const TZuObjectListItemClass& a, const TZuObjectListItemClass& b)
    {
        return *a.type_ == *b.type_;
    }

private:
    TZuObjectListItemClass(Factory f, const std::type_info& t) : factory_(f), type_(&t) {}
    Factory factory_;
    const std::type_info* type_;
};

class TZuObjectList {
public:
    explicit TZuObjectList(TZuObjectListItemClass AItemClass) : FItemClass(AItemClass) {}
    // Clear: every item is freed.
    virtual ~TZuObjectList();
    TZuObjectList(const TZuObjectList&) = delete;
    TZuObjectList& operator=(const TZuObjectList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    const TZuObjectListItemClass& ItemClass() const { return FItemClass; }

    // A new item of the item class, appended.
    TZuObjectListItem* Add();
    // Frees the item at Index (0-based); out of range raises EListError "List index out of bounds (%d)".
    void Delete(int Index);
    // Frees every item, from the last to the first.
    void Clear();
    // Takes the source's item class, clears, then adds a copy (the item's Assign) of each source item.
    virtual void Assign(const TZuObjectList& Source);
    // Sorts by a comparison of two items (negative, 0, positive); equal items may change places.
    void Sort(const std::function<int(TZuObjectListItem*, TZuObjectListItem*)>& Compare);

protected:
    // The item at Index; out of range raises EListError.
    TZuObjectListItem* GetItem(int Index) const
    {
        if (Index < 0 || Index >= Count()) ForaDosLimites(Index);
        return FList[static_cast<std::size_t>(Index)];
    }

private:
    friend class TZuObjectListItem;
    void RemoveItem(TZuObjectListItem* Item); // removes every reference; does not free
    // Frees an item already taken out of the list (its destructor then has no list to leave).
    static void Liberar(TZuObjectListItem* Item);
    [[noreturn]] static void ForaDosLimites(int Index);

    std::vector<TZuObjectListItem*> FList;
    TZuObjectListItemClass FItemClass;
};
