// The owning list: creation through the item class, freeing, copying and sorting.
#include "common/ZuObjectList.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the numbers of destroyed items in order. It is shared by all tests of the program, so a
// test that reads it must clear it first.
std::vector<int> gFreed;

class TPoltrona : public TZuObjectListItem {
public:
    using TZuObjectListItem::TZuObjectListItem;
    ~TPoltrona() override { gFreed.push_back(Numero); }
    // The cast is unchecked, so the source has to be a TPoltrona or a descendant.
    void Assign(const TZuObjectListItem& Source) override { Numero = static_cast<const TPoltrona&>(Source).Numero; }
    int Numero = 0;
};

class TPoltronaEspecial : public TPoltrona {
public:
    using TPoltrona::TPoltrona;
    void Assign(const TZuObjectListItem& Source) override
    {
        TPoltrona::Assign(Source);
        // A plain TPoltrona is a valid source as well; Cota then keeps its value.
        if (auto* e = dynamic_cast<const TPoltronaEspecial*>(&Source))
            Cota = e->Cota;
    }
    int Cota = 0;
};

class TPoltronaLista : public TZuObjectList {
public:
    explicit TPoltronaLista(TZuObjectListItemClass c = TZuObjectListItemClass::Of<TPoltrona>()) : TZuObjectList(c) {}
    // The base list creates the item from its item class and owns it. The cast holds as long as
    // that class is TPoltrona or derives from it.
    TPoltrona* Add(int numero)
    {
        auto* p = static_cast<TPoltrona*>(TZuObjectList::Add());
        p->Numero = numero;
        return p;
    }
    TPoltrona* Items(int i) const { return static_cast<TPoltrona*>(GetItem(i)); }
    std::vector<int> Numeros() const
    {
        std::vector<int> out;
        for (int i = 0; i < Count(); ++i)
            out.push_back(Items(i)->Numero);
        return out;
    }
};

TEST(ZuObjectList, ItemsBelongToTheListThatCreatedThem)
{
    gFreed.clear();
    {
        TPoltronaLista lista;
        TPoltrona* a = lista.Add(1);
        lista.Add(2);
        lista.Add(3);
        EXPECT_EQ(a->List(), &lista);
        EXPECT_EQ(lista.Count(), 3);

        delete lista.Items(1); // freed directly: leaves the list, the others keep their order
        EXPECT_EQ(lista.Numeros(), (std::vector<int>{1, 3}));

        // Deleting by index also frees the item, which is why 1 follows 2 in the order checked at
        // the end.
        lista.Delete(0);
        EXPECT_EQ(lista.Numeros(), (std::vector<int>{3}));
        lista.Add(4);
        lista.Add(5);
    }
    // Destroying the list clears it from the last item to the first.
    EXPECT_EQ(gFreed, (std::vector<int>{2, 1, 5, 4, 3}));
}

TEST(ZuObjectList, IndexOutOfRangeRaisesListError)
{
    TPoltronaLista lista;
    lista.Add(1);
    try {
        // With one item, index 1 is the first invalid one.
        lista.Items(1);
        FAIL();
    } catch (const rtl::EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
    EXPECT_THROW(lista.Delete(-1), rtl::EListError);
    EXPECT_EQ(lista.Count(), 1);
    lista.Clear();
    lista.Clear(); // nothing to do
    EXPECT_EQ(lista.Count(), 0);
}

TEST(ZuObjectList, AssignCopiesItemsThroughTheSourceItemClass)
{
    TPoltronaLista especiais(TZuObjectListItemClass::Of<TPoltronaEspecial>());
    // The cast is valid because this list was built with TPoltronaEspecial as its item class.
    static_cast<TPoltronaEspecial*>(especiais.Add(7))->Cota = 2;
    especiais.Add(9);

    TPoltronaLista copia;
    // Must be gone after the assignment, which replaces the content and does not append to it.
    copia.Add(1);
    copia.Assign(especiais);
    EXPECT_EQ(copia.ItemClass(), TZuObjectListItemClass::Of<TPoltronaEspecial>());
    ASSERT_EQ(copia.Numeros(), (std::vector<int>{7, 9}));
    // The copies need the source's item class; a plain TPoltrona would lose Cota.
    auto* e = dynamic_cast<TPoltronaEspecial*>(copia.Items(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Cota, 2);
    // Copies belong to the target list, not to the one they came from.
    EXPECT_EQ(e->List(), &copia);

    copia.Assign(copia); // assigning a list to itself keeps it
    EXPECT_EQ(copia.Count(), 2);

    TPoltronaLista vazia;
    copia.Assign(vazia);
    EXPECT_EQ(copia.Count(), 0);
    // Even an empty source hands over its item class.
    EXPECT_EQ(copia.ItemClass(), TZuObjectListItemClass::Of<TPoltrona>());
}

TEST(ZuObjectList, SortOrdersByTheComparison)
{
    TPoltronaLista lista;
    for (int n : {12, 3, 40, 1, 3})
        lista.Add(n);
    // Negative, zero or positive decides the order, as in 3 - 12 = -9. These small numbers cannot
    // overflow the subtraction.
    lista.Sort([](TZuObjectListItem* a, TZuObjectListItem* b) {
        return static_cast<TPoltrona*>(a)->Numero - static_cast<TPoltrona*>(b)->Numero;
    });
    EXPECT_EQ(lista.Numeros(), (std::vector<int>{1, 3, 3, 12, 40}));
    // An inconsistent comparison leaves the items in the list.
    lista.Sort([](TZuObjectListItem*, TZuObjectListItem*) { return -1; });
    // No order can be expected here, so the count alone is checked.
    EXPECT_EQ(lista.Count(), 5);
}

} // namespace
