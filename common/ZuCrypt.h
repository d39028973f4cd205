#pragma once
// Reversible scramble of the passwords kept in the configuration file and in the user table
// (other programs of the installation read and write the same form). It is an obfuscation, not
// encryption. Texts are UTF-8 and are scrambled as Windows-1252 bytes.
//
// The multiplier M, the addend A, the start key and the 64-character alphabet are deployment
// settings (section "ConfigPadrao" of the INI file, set at start): every program of one
// installation must use the same four values. They are never logged.
#include <cstdint>
#include <string>

struct TZuCryptConfig {
    std::uint16_t M = 0;
    std::uint16_t A = 0;
    std::uint16_t ChaveInicial = 0;
    std::string Alfabeto; // 64 distinct characters (UTF-8)
};

// The configuration in force (the built-in defaults until SetZuCryptConfig is called).
TZuCryptConfig ZuCryptConfig();
// Replaces the configuration; raises rtl::Exception, keeping the old one, unless the alphabet holds
// exactly 64 distinct characters.
void SetZuCryptConfig(const TZuCryptConfig& config);

// Scrambles the text and encodes it in the alphabet: ceil(4n/3) characters for n bytes.
std::string Encriptar(const std::string& texto, std::uint16_t chave);
// The inverse of Encriptar; characters outside the alphabet give meaningless bytes, never an error.
std::string Decriptar(const std::string& texto, std::uint16_t chave);

// The same with the configured start key, which every caller uses.
std::string EncriptarSenha(const std::string& texto);
std::string DecriptarSenha(const std::string& texto);
