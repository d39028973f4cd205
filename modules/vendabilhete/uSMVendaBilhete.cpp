#include "modules/vendabilhete/uSMVendaBilhete.h"

TSMVendaBilhete::TSMVendaBilhete() = default;

TSMVendaBilhete::~TSMVendaBilhete() = default;
