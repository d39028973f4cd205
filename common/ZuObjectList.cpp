#include "common/ZuObjectList.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <string>

TZuObjectListItem::~TZuObjectListItem()
{
    if (FList)
        FList->RemoveItem(this);
}

void TZuObjectListItem::Assign(const TZuObjectListItem&) {}

TZuObjectList::~TZuObjectList() { Clear(); }

void TZuObjectList::ForaDosLimites(int Index)
{
    throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TZuObjectList::Liberar(TZuObjectListItem* Item)
{
    Item->FList = nullptr;
    delete Item;
}

TZuObjectListItem* TZuObjectList::Add()
{
    TZuObjectListItem* item = FItemClass.Create(this);
    try {
        FList.push_back(item);
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

void TZuObjectList::Delete(int Index)
{
    TZuObjectListItem* item = GetItem(Index);
    FList.erase(FList.begin() + Index);
    Liberar(item);
}

void TZuObjectList::Clear()
{
    // Last to first, each item out of the list before it is freed, without searching for it.
    while (!FList.empty()) {
        TZuObjectListItem* item = FList.back();
        FList.pop_back();
        Liberar(item);
    }
}

void TZuObjectList::Assign(const TZuObjectList& Source)
{
    if (&Source == this)
        return; // clearing first would lose the items to copy
    FItemClass = Source.FItemClass;
    Clear();
    for (TZuObjectListItem* src : Source.FList)
        Add()->Assign(*src);
}

void TZuObjectList::Sort(const std::function<int(TZuObjectListItem*, TZuObjectListItem*)>& Compare)
{
    // A merge sort stays inside the list even when the comparison is inconsistent.
    std::stable_sort(FList.begin(), FList.end(),
                     [&](TZuObjectListItem* a, TZuObjectListItem* b) { return Compare(a, b) < 0; });
}

void TZuObjectList::RemoveItem(TZuObjectListItem* Item)
{
    FList.erase(std::remove(FList.begin(), FList.end(), Item), FList.end());
}
