/*
 * Owns the report's tables in one process-wide list and frees their cells with them.
 */
#include "platform/rdb/rdb_table.h"

namespace {

std::vector<std::unique_ptr<RDB_TABLE_OBJECT>>& tables() {
    static std::vector<std::unique_ptr<RDB_TABLE_OBJECT>> all;
    return all;
}

}  // namespace

RDB_TABLE_OBJECT::~RDB_TABLE_OBJECT() {
    // The unique_ptr frees only the row vector, so its raw elements are deleted here; an element
    // must therefore sit in one place only.
    for (const auto& row : m_rows) {
        for (RDB_TABLE_ELEMENT* element : *row) delete element;
    }
}

void RDB_TABLE_OBJECT::add_row(std::vector<RDB_TABLE_ELEMENT*>* row) {
    if (row != nullptr) m_rows.emplace_back(row);
}

std::string RDB_TABLE_OBJECT::cell(size_t row, size_t column) const {
    // The row is checked first because m_rows[row] is read next; rows may differ in length.
    if (row >= m_rows.size() || column >= m_rows[row]->size()) return "";
    const RDB_TABLE_ELEMENT* element = (*m_rows[row])[column];
    return element != nullptr ? element->text() : "";
}

RDB_TABLE_OBJECT* rdb_create_rdb_tcl_table(const std::string& name) {
    return tables().emplace_back(std::make_unique<RDB_TABLE_OBJECT>(name)).get();
}

const std::vector<std::unique_ptr<RDB_TABLE_OBJECT>>& rdb_tables() { return tables(); }

void rdb_release_tables() { tables().clear(); }
