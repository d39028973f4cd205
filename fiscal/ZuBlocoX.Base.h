#pragma once
// Component base of the fiscal framework and its HTTP header list.
//
// TZuComponent follows the class library's component: it may have an owner, which keeps it in its
// list of owned components and destroys it (last owned first) when the owner itself is destroyed;
// a component asked to be told about another's end (FreeNotification) gets Notification(other,
// opRemove) when that other component is destroyed. Components with an owner are created with new
// and belong to the owner; deleting one earlier is fine: it leaves its owner's list first.
#include "platform/rtl/Classes.h"

#include <functional>
#include <string>
#include <vector>

namespace fiscal {

enum TOperation { opInsert, opRemove };

// Informational, never stored: the framework's "about" property.
enum TZuAboutInfo { ZuAbout };

// The framework's log hook: the handler sets Tratado when it took care of the line.
using TZuGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;

class TZuComponent {
public:
    explicit TZuComponent(TZuComponent* AOwner = nullptr);
    virtual ~TZuComponent();

    TZuComponent(const TZuComponent&) = delete;
    TZuComponent& operator=(const TZuComponent&) = delete;

    std::string Name;
    TZuAboutInfo AboutZu = ZuAbout;

    TZuComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TZuComponent* Components(int AIndex) const;
    int ComponentIndex() const; // place in the owner's list, -1 without owner

    // Takes a component into this one's list (leaving its former owner) or lets it go without
    // destroying it. Both tell this component and its owned components (Notification).
    void InsertComponent(TZuComponent* AComponent);
    void RemoveComponent(TZuComponent* AComponent);

    // AComponent is told (opRemove) when this component is destroyed; the link works both ways, so
    // either end may go first.
    void FreeNotification(TZuComponent* AComponent);
    void RemoveFreeNotification(TZuComponent* AComponent);

    // Frees every owned component, last first.
    void DestroyComponents();

    bool Destroying() const { return FDestroying; }

protected:
    // Called on this component and, through the base, on its owned components when a component
    // is inserted into or removed from this one, and when a component this one watches is
    // destroyed. Overrides call the base.
    virtual void Notification(TZuComponent* AComponent, TOperation Operation);

private:
    void Detach(TZuComponent* AComponent);
    void Unlink(TZuComponent* AComponent);

    TZuComponent* FOwner = nullptr;
    std::vector<TZuComponent*> FComponents;
    std::vector<TZuComponent*> FFreeNotifies;
    bool FDestroying = false;
};

// HTTP headers, one "Name: value" per line.
class THttpHeader : public rtl::TStringList {
public:
    // First line beginning with AHeader (case-sensitive prefix), -1 when none.
    int GetHeaderIndex(const std::string& AHeader) const;
    std::string GetHeaderValue(const std::string& AHeader) const;
    // The text after the line's first ":", trimmed; "" outside the list or without ":".
    std::string GetHeaderValue(int AIndex) const;
    // Replaces the line GetHeaderIndex finds, or appends; the line's index.
    int AddHeader(const std::string& AHeader, const std::string& AValue);
};

} // namespace fiscal
