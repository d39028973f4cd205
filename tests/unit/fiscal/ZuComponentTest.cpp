#include "fiscal/ZuBlocoX.Base.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fiscal::opInsert;
using fiscal::opRemove;
using fiscal::TOperation;
using fiscal::TZuComponent;

namespace {

// Records what it is told and, when destroyed, that it went (its own destructor runs before the
// base's, so "fim" comes before what the base then tells others).
class Registro : public TZuComponent {
public:
    Registro(TZuComponent* owner, std::string nome, std::vector<std::string>& diario)
        : TZuComponent(owner), diario_(diario) { Name = std::move(nome); }
    ~Registro() override { diario_.push_back("fim " + Name); }

protected:
    void Notification(TZuComponent* c, TOperation op) override {
        TZuComponent::Notification(c, op);
        diario_.push_back(Name + (op == opInsert ? " +" : " -") + c->Name);
    }

private:
    std::vector<std::string>& diario_;
};

TEST(ZuComponent, OwnerDestroysItsComponentsLastFirstAndTellsNobodyWhileGoing)
{
    std::vector<std::string> diario;
    auto* dono = new Registro(nullptr, "dono", diario);
    auto* a = new Registro(nullptr, "a", diario);
    auto* b = new Registro(nullptr, "b", diario);
    dono->InsertComponent(a);
    dono->InsertComponent(b);
    EXPECT_EQ(dono->ComponentCount(), 2);
    EXPECT_EQ(dono->Components(0), a);
    EXPECT_EQ(a->Owner(), dono);
    EXPECT_EQ(a->ComponentIndex(), 0);
    EXPECT_THROW(dono->Components(2), rtl::EListError);
    // The owner and the components it already has hear of each insertion.
    EXPECT_EQ(diario, (std::vector<std::string>{"dono +a", "a +b", "dono +b"}));

    diario.clear();
    delete dono;
    EXPECT_EQ(diario, (std::vector<std::string>{"fim dono", "fim b", "fim a"}));
}

TEST(ZuComponent, ComponentDeletedEarlyLeavesItsOwner)
{
    std::vector<std::string> diario;
    Registro dono(nullptr, "dono", diario);
    auto* a = new Registro(&dono, "a", diario);
    auto* b = new Registro(&dono, "b", diario);
    diario.clear();
    delete a;
    EXPECT_EQ(dono.ComponentCount(), 1);
    EXPECT_EQ(dono.Components(0), b);
    EXPECT_EQ(diario, (std::vector<std::string>{"fim a", "b -a", "dono -a"}));
}

TEST(ZuComponent, InsertMovesBetweenOwnersAndRemoveLetsGoWithoutFreeing)
{
    std::vector<std::string> diario;
    Registro um(nullptr, "um", diario), dois(nullptr, "dois", diario);
    auto* c = new Registro(&um, "c", diario);
    dois.InsertComponent(c);
    EXPECT_EQ(um.ComponentCount(), 0);
    EXPECT_EQ(c->Owner(), &dois);
    dois.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    EXPECT_EQ(dois.ComponentCount(), 0);
    delete c; // nobody owns it any more
    EXPECT_EQ(diario.back(), "fim c");
}

TEST(ZuComponent, FreeNotificationWorksWhicheverEndGoesFirst)
{
    std::vector<std::string> diario;
    Registro observador(nullptr, "obs", diario);
    {
        Registro alvo(nullptr, "alvo", diario);
        alvo.FreeNotification(&observador);
        alvo.FreeNotification(&observador); // once is enough
    }
    EXPECT_EQ(diario, (std::vector<std::string>{"fim alvo", "obs -alvo"}));

    // The watcher goes first: the target keeps no dangling link and later tells nobody.
    diario.clear();
    Registro alvo(nullptr, "alvo2", diario);
    {
        Registro breve(nullptr, "breve", diario);
        alvo.FreeNotification(&breve);
    }
    EXPECT_EQ(diario, (std::vector<std::string>{"fim breve", "alvo2 -breve"}));

    // A removed link tells nothing.
    diario.clear();
    {
        Registro outro(nullptr, "outro", diario);
        outro.FreeNotification(&observador);
        outro.RemoveFreeNotification(&observador);
    }
    EXPECT_EQ(diario, (std::vector<std::string>{"fim outro"}));
}

} // namespace
