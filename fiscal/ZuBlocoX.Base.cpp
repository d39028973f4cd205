#include "fiscal/ZuBlocoX.Base.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace fiscal {

namespace {
void Erase(std::vector<TZuComponent*>& list, TZuComponent* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
bool Holds(const std::vector<TZuComponent*>& list, const TZuComponent* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

TZuComponent::TZuComponent(TZuComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TZuComponent::~TZuComponent() {
    FDestroying = true;
    // Tell the watchers first, while the owned components still exist.
    while (!FFreeNotifies.empty()) {
        TZuComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TZuComponent* TZuComponent::Components(int AIndex) const {
    if (AIndex < 0 || AIndex >= ComponentCount())
        throw rtl::EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FComponents[static_cast<std::size_t>(AIndex)];
}

int TZuComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
    return static_cast<int>(it - FOwner->FComponents.begin());
}

void TZuComponent::InsertComponent(TZuComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    Notification(AComponent, opInsert);
}

void TZuComponent::RemoveComponent(TZuComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    Detach(AComponent);
    // An owner being destroyed is told nothing: its own overrides are already gone.
    if (!FDestroying) Notification(AComponent, opRemove);
}

void TZuComponent::Detach(TZuComponent* AComponent) {
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TZuComponent::FreeNotification(TZuComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (!Holds(FFreeNotifies, AComponent)) FFreeNotifies.push_back(AComponent);
    if (!Holds(AComponent->FFreeNotifies, this)) AComponent->FFreeNotifies.push_back(this);
}

void TZuComponent::RemoveFreeNotification(TZuComponent* AComponent) {
    if (!AComponent) return;
    Unlink(AComponent);
}

void TZuComponent::Unlink(TZuComponent* AComponent) {
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, this);
}

void TZuComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TZuComponent* child = FComponents.back();
        Detach(child);
        delete child;
    }
}

void TZuComponent::Notification(TZuComponent* AComponent, TOperation Operation) {
    // A component that goes needs no link back to it.
    if (Operation == opRemove && AComponent) Unlink(AComponent);
    for (TZuComponent* child : std::vector<TZuComponent*>(FComponents))
        if (child != AComponent) child->Notification(AComponent, Operation);
}

int THttpHeader::GetHeaderIndex(const std::string& AHeader) const {
    for (int i = 0; i < Count(); ++i)
        if (Get(i).compare(0, AHeader.size(), AHeader) == 0) return i;
    return -1;
}

std::string THttpHeader::GetHeaderValue(const std::string& AHeader) const {
    return GetHeaderValue(GetHeaderIndex(AHeader));
}

std::string THttpHeader::GetHeaderValue(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) return {};
    const std::string& linha = Get(AIndex);
    std::size_t p = linha.find(':');
    return p == std::string::npos ? std::string() : rtl::Trim(std::string_view(linha).substr(p + 1));
}

int THttpHeader::AddHeader(const std::string& AHeader, const std::string& AValue) {
    const std::string linha = AHeader + ": " + AValue;
    int i = GetHeaderIndex(AHeader);
    if (i >= 0) {
        Put(i, linha);
        return i;
    }
    return Add(linha);
}

} // namespace fiscal
