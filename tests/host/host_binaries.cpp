/*
 * Collects ELF files, either by walking a folder or from a list in the build folder, and inspects
 * a single binary for loose library search path entries or for a given text. Each inspection maps
 * the file for the length of the call, copies out its section headers, and uses them to reach
 * section contents. Those contents are views into the mapping, so they must not outlive the mapped
 * object; what the functions return is copied into strings.
 */
#include "tests/host/host_binaries.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <ranges>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// A 64-bit ELF file mapped into memory, read through its section headers; every read is bounded by the
// file, so a short or odd file reads as one without sections.
class MAPPED_ELF {
public:
    // A failed open, size query or mapping leaves m_file empty rather than throwing, and
    // is_elf64() then answers false. The mapping stays valid after the descriptor is closed.
    explicit MAPPED_ELF(const fs::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        std::error_code error;
        const uintmax_t size = fs::file_size(path, error);
        void* const data = !error && size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (data != MAP_FAILED) m_file = std::string_view(static_cast<const char*>(data), size);
    }
    ~MAPPED_ELF() {
        // A non-empty view is the sign that there is a mapping to release.
        if (!m_file.empty()) ::munmap(const_cast<char*>(m_file.data()), m_file.size());
    }
    // A copy would unmap the same memory a second time.
    MAPPED_ELF(const MAPPED_ELF&) = delete;
    MAPPED_ELF& operator=(const MAPPED_ELF&) = delete;

    bool is_elf64() const {
        return m_file.size() >= sizeof(Elf64_Ehdr) && m_file.starts_with(std::string_view(ELFMAG, SELFMAG)) &&
               m_file[EI_CLASS] == ELFCLASS64;
    }
    std::vector<Elf64_Shdr> sections() const {
        if (!is_elf64()) return {};
        const Elf64_Ehdr header = record<Elf64_Ehdr>(0);
        std::vector<Elf64_Shdr> sections;
        for (uint64_t i = 0; i < header.e_shnum; ++i) {
            const uint64_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
            // One header past the end of the file discards the whole list, not just the tail. With
            // e_shoff 1000, header 2 starts at 1000 + 2 * 64 = 1128 and needs a file of at least
            // 1192 bytes.
            if (at + sizeof(Elf64_Shdr) > m_file.size()) return {};
            sections.push_back(record<Elf64_Shdr>(at));
        }
        return sections;
    }
    std::string_view contents(const Elf64_Shdr& section) const {
        // A SHT_NOBITS section occupies no bytes in the file. The offset test is needed because
        // substr throws for a start past the end, while it shortens a size that is too long.
        if (section.sh_type == SHT_NOBITS || section.sh_offset > m_file.size()) return {};
        return m_file.substr(section.sh_offset, section.sh_size);
    }
    // The NUL-terminated string at `offset` of a string table.
    static std::string string_at(std::string_view table, uint64_t offset) {
        if (offset >= table.size()) return {};
        const std::string_view rest = table.substr(offset);
        // Without a terminator, find gives npos and the rest of the table is taken: in the seven
        // bytes "\0abc\0de", offset 1 gives "abc" and offset 5 gives "de".
        return std::string(rest.substr(0, rest.find('\0')));
    }
    std::string name(const Elf64_Shdr& section, const std::vector<Elf64_Shdr>& sections) const {
        const uint16_t names = record<Elf64_Ehdr>(0).e_shstrndx;
        return names < sections.size() ? string_at(contents(sections[names]), section.sh_name) : std::string();
    }
    template <typename T> T record(uint64_t offset) const {
        T value{};
        // Copied with memcpy because the offset need not be aligned for T; a record that does not
        // fit stays zeroed.
        if (offset + sizeof(T) <= m_file.size()) std::memcpy(&value, m_file.data() + offset, sizeof(T));
        return value;
    }

private:
    std::string_view m_file;
};

}  // namespace

std::vector<fs::path> elf_binaries(const fs::path& root) {
    std::vector<fs::path> binaries;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        // CMake's own: object files, and the programs it probes the compilers with.
        if (entry->is_directory() && entry->path().filename() == "CMakeFiles") entry.disable_recursion_pending();
        // is_regular_file() follows links, so links need their own test.
        if (entry->is_symlink() || !entry->is_regular_file()) continue;
        Elf64_Ehdr header{};
        std::ifstream(entry->path(), std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof(header));
        if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) continue;
        // Position-independent programs are ET_DYN too, as shared libraries are; object files are
        // ET_REL and drop out here.
        if (header.e_type == ET_EXEC || header.e_type == ET_DYN) binaries.push_back(entry->path());
    }
    return binaries;
}

std::vector<fs::path> build_binaries(const fs::path& build) {
    // If the list cannot be opened, the first getline fails and the result is empty.
    std::ifstream list(build / "gxlink_binaries.txt");
    std::vector<fs::path> binaries;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && fs::is_regular_file(line)) binaries.emplace_back(line);
    }
    return binaries;
}

std::vector<std::string> loose_search_path_entries(const fs::path& binary) {
    const MAPPED_ELF file(binary);
    // Returned as an entry, so that a caller expecting an empty list sees an unreadable binary as
    // a failure.
    if (!file.is_elf64()) return {"not a 64-bit ELF file"};
    const std::vector<Elf64_Shdr> sections = file.sections();
    std::vector<std::string> loose;
    for (const Elf64_Shdr& section : sections) {
        // For a dynamic section, sh_link is the index of the string table its tags point into.
        if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
        const std::string_view strings = file.contents(sections[section.sh_link]);
        // Counted from the contents, which are cut to the file's end, not from sh_size.
        const uint64_t tags = file.contents(section).size() / sizeof(Elf64_Dyn);
        for (uint64_t i = 0; i < tags; ++i) {
            const Elf64_Dyn tag = file.record<Elf64_Dyn>(section.sh_offset + i * sizeof(Elf64_Dyn));
            if (tag.d_tag != DT_RPATH && tag.d_tag != DT_RUNPATH) continue;
            const std::string path = MAPPED_ELF::string_at(strings, tag.d_un.d_val);
            // "/a::lib" splits into "/a", "" and "lib"; the last two are reported, each with the
            // full path.
            for (const auto part : std::views::split(path, ':')) {
                const std::string entry(part.begin(), part.end());
                if (entry.starts_with('/') || entry.starts_with("$ORIGIN") || entry.starts_with("${ORIGIN}")) continue;
                loose.push_back(std::string(tag.d_tag == DT_RPATH ? "RPATH" : "RUNPATH") + " '" + path +
                                "' has the entry '" + entry + "'");
            }
        }
    }
    return loose;
}

std::vector<std::string> sections_holding(const fs::path& binary, const std::string& text,
                                          const std::function<bool(const std::string&)>& read) {
    const MAPPED_ELF file(binary);
    const std::vector<Elf64_Shdr> sections = file.sections();
    std::vector<std::string> holding;
    for (const Elf64_Shdr& section : sections) {
        const std::string name = file.name(section, sections);
        const std::string_view contents = file.contents(section);
        // The name is tested first, so sections that the caller declines are not searched. A file
        // without readable sections gives an empty result here, not a message.
        if (!read(name) || contents.empty()) continue;
        if (::memmem(contents.data(), contents.size(), text.data(), text.size()) != nullptr) holding.push_back(name);
    }
    return holding;
}
