#pragma once
// Test files that stand for the point-of-sale programs of the update folder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvane::test {

// A minimal Windows executable whose only section holds a version resource.
inline std::vector<unsigned char> ExecutavelWindows(bool pe32Plus, std::uint32_t ms, std::uint32_t ls)
{
    std::vector<unsigned char> f(0x300, 0);
    auto u16 = [&](std::size_t pos, std::uint16_t v) { f[pos] = v & 0xFF; f[pos + 1] = v >> 8; };
    auto u32 = [&](std::size_t pos, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            f[pos + k] = (v >> (8 * k)) & 0xFF;
    };
    f[0] = 'M';
    f[1] = 'Z';
    u32(0x3C, 0x40);
    std::memcpy(&f[0x40], "PE\0\0", 4);
    const std::uint16_t tamOpcional = pe32Plus ? 240 : 224;
    u16(0x44, pe32Plus ? 0x8664 : 0x14C);
    u16(0x46, 1);             // one section
    u16(0x54, tamOpcional);
    const std::size_t opc = 0x58;
    u16(opc, pe32Plus ? 0x20B : 0x10B);
    const std::size_t dirs = opc + (pe32Plus ? 112 : 96);
    u32(dirs - 4, 16);        // NumberOfRvaAndSizes
    u32(dirs + 16, 0x1000);   // resource directory RVA
    u32(dirs + 20, 0x100);
    const std::size_t secao = opc + tamOpcional;
    std::memcpy(&f[secao], ".rsrc", 5);
    u32(secao + 8, 0x100);    // VirtualSize
    u32(secao + 12, 0x1000);  // VirtualAddress
    u32(secao + 16, 0x100);   // SizeOfRawData
    u32(secao + 20, 0x200);   // PointerToRawData
    const std::size_t r = 0x200;
    u16(r + 14, 1);                         // root: one id entry
    u32(r + 16, 16);                        // RT_VERSION
    u32(r + 20, 0x80000000u | 0x18);
    u16(r + 0x18 + 14, 1);                  // names: id 1
    u32(r + 0x28, 1);
    u32(r + 0x2C, 0x80000000u | 0x30);
    u16(r + 0x30 + 14, 1);                  // languages: 0x416
    u32(r + 0x40, 0x416);
    u32(r + 0x44, 0x48);
    u32(r + 0x48, 0x1000 + 0x60);           // data entry: RVA and size
    u32(r + 0x4C, 92);
    const std::size_t v = r + 0x60;         // VS_VERSIONINFO
    u16(v, 92);
    u16(v + 2, 52);
    const char* chave = "VS_VERSION_INFO";
    for (std::size_t k = 0; k < std::strlen(chave); ++k)
        f[v + 6 + 2 * k] = static_cast<unsigned char>(chave[k]);
    u32(v + 40, 0xFEEF04BDu);
    u32(v + 44, 0x00010000u);
    u32(v + 48, ms);
    u32(v + 52, ls);
    return f;
}

} // namespace korvane::test
