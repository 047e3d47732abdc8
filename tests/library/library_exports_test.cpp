// libgxlink.so exports exactly what foundation/hssi_export.h marks GXLINK_EXPORT, and no symbol that
// would keep the loader from unloading it (STB_GNU_UNIQUE).
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the shared library's export list by reading its ELF image from disk, without loading it.
// read_dynamic_symbols takes in the whole file, walks the section headers to the dynamic symbol
// table and sorts the names it finds into two sets. The test locates the library through
// GXLINK_TEST_BIN_DIR and compares the sets with a fixed list and with nothing. A name in the
// unique set is in the defined set as well, so it is held to the list too.
struct DYNAMIC_SYMBOLS {
    std::set<std::string> defined;  // defined global and weak symbols
    std::set<std::string> unique;   // STB_GNU_UNIQUE ones
};

// The dynamic symbol table of a 64-bit ELF file.
DYNAMIC_SYMBOLS read_dynamic_symbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DYNAMIC_SYMBOLS symbols;
    // A file that cannot be opened reads as empty and gives two empty sets. The comparison with
    // the export list then fails, although the check for unique symbols alone would pass.
    if (file.size() < sizeof(Elf64_Ehdr)) return symbols;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) continue;
        // For a symbol table, sh_link is the index of the section with its strings, and each
        // st_name is a byte offset into that section.
        const char* names = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* table = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        for (size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            const unsigned char binding = ELF64_ST_BIND(table[s].st_info);
            // Undefined entries are imports, and the reserved entry 0 is dropped with them. The
            // binding is the upper half of st_info: 0x12 gives 1, a global symbol.
            if (table[s].st_shndx == SHN_UNDEF || binding == STB_LOCAL) continue;
            symbols.defined.insert(names + table[s].st_name);
            if (binding == STB_GNU_UNIQUE) symbols.unique.insert(names + table[s].st_name);
        }
    }
    return symbols;
}

TEST(LibraryExports, ExactlyTheMarkedInterfaces) {
    // Stops the test here, because building a std::string from a null pointer is undefined.
    ASSERT_NE(std::getenv("GXLINK_TEST_BIN_DIR"), nullptr);
    const DYNAMIC_SYMBOLS symbols =
        read_dynamic_symbols(std::string(std::getenv("GXLINK_TEST_BIN_DIR")) + "/lib/libgxlink.so");
    // Equality fails for an added export as well as for a lost one. Names are compared mangled, so
    // a changed parameter type counts as both. Constructors and destructors are listed in pairs
    // (C1 and C2, D1 and D2), the complete-object and base-object variants of the C++ ABI. The
    // parentheses around the set keep the macro from splitting it at its commas.
    EXPECT_EQ(
        symbols.defined,
        (std::set<std::string>{
            "Hssi_Init", "Hssi_Unload", "_Z22hssi_fpp_create_module15DEV_FAMILY_ENUM", "_Z22hssi_hssi_register_tclv",
            "_Z24hssi_hssi_unregister_tclv",
            // the parameter solver's host operations
            "_ZN4HSSI7get_vsfEPK13CDB_ATOM_NODE22ACF_VARIABLE_TYPE_ENUMP16CDB_ATOM_NETLIST",
            "_ZN4HSSI15init_vsf_getterEP16CDB_ATOM_NETLIST", "_ZN4HSSI18destroy_vsf_getterEv",
            "_ZN4HSSI25hssi_solve_atom_parameterEP16CDB_ATOM_NETLISTSt8functionIFN6BRANEL22ATOM_"
            "PARAM_PROCESS_CMDERKNS3_15ATOM_PARAM_VIEWEEEb",
            "_Z27hssi_report_analog_settingsRKNSt7__cxx1112basic_stringIcSt11char_"
            "traitsIcESaIcEEE",
            "_Z37hssi_create_analog_assignment_stringsB5cxx11v", "_Z32hssi_get_analog_assignment_typesv",
            // what the fitter calls when it loads the library: the atom legality plug-in's installer
            "_ZN4HSSI29load_cut_atom_legality_pluginEv",
            // the fitter's own run of the core-clock check
            "_ZN4HSSI51hssi_legality_checker_are_coreclk_connections_validEv",
            // the TX-deskew operations
            "_ZN20ZIDE_DB_TX_DESKEW_OPC1EP16CDB_ATOM_NETLIST", "_ZN20ZIDE_DB_TX_DESKEW_OPC2EP16CDB_ATOM_NETLIST",
            "_ZN20ZIDE_DB_TX_DESKEW_OPD1Ev", "_ZN20ZIDE_DB_TX_DESKEW_OPD2Ev", "_ZN20ZIDE_DB_TX_DESKEW_OP4initEv",
            "_ZN20ZIDE_DB_TX_DESKEW_OP4workEv", "_ZN20ZIDE_DC_TX_DESKEW_OPC1EP17CDB_CHIP_DB_ENTRYP16CDB_ATOM_NETLIST",
            "_ZN20ZIDE_DC_TX_DESKEW_OPC2EP17CDB_CHIP_DB_ENTRYP16CDB_ATOM_NETLIST", "_ZN20ZIDE_DC_TX_DESKEW_OPD1Ev",
            "_ZN20ZIDE_DC_TX_DESKEW_OPD2Ev", "_ZN20ZIDE_DC_TX_DESKEW_OP4initEv", "_ZN20ZIDE_DC_TX_DESKEW_OP4workEv"}));
    EXPECT_TRUE(symbols.unique.empty());
}

}  // namespace
