#pragma once
// TZuBPeBase: the common base of the BPe model classes that carry no members of their own.

class TZuBPeBase {
public:
    virtual ~TZuBPeBase() = default;
};
