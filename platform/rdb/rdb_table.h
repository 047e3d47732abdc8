// The report database's tables: a table is a report object with rows of cells, created through the
// database, which owns it until the report is released.
#pragma once

#include <memory>
#include <string>
#include <vector>

class RDB_OBJECT {
public:
    virtual ~RDB_OBJECT() = default;
    RDB_OBJECT(const RDB_OBJECT&) = delete;
    RDB_OBJECT& operator=(const RDB_OBJECT&) = delete;
    const std::string& name() const { return m_name; }

protected:
    explicit RDB_OBJECT(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
};

class RDB_TABLE_ELEMENT {
public:
    virtual ~RDB_TABLE_ELEMENT() = default;
    virtual std::string text() const = 0;
};

class RDB_TABLE_STRING_ELEMENT : public RDB_TABLE_ELEMENT {
public:
    explicit RDB_TABLE_STRING_ELEMENT(std::string text) : m_text(std::move(text)) {}
    std::string text() const override { return m_text; }

private:
    std::string m_text;
};

class RDB_TABLE_OBJECT : public RDB_OBJECT {
public:
    explicit RDB_TABLE_OBJECT(std::string name) : RDB_OBJECT(std::move(name)) {}
    ~RDB_TABLE_OBJECT() override;
    // Takes the row and its elements; a null row adds nothing.
    void add_row(std::vector<RDB_TABLE_ELEMENT*>* row);
    size_t row_count() const { return m_rows.size(); }
    // The cells of a row; 0 outside the table.
    size_t column_count(size_t row) const { return row < m_rows.size() ? m_rows[row]->size() : 0; }
    // The text of a cell; "" outside the table.
    std::string cell(size_t row, size_t column) const;

private:
    std::vector<std::unique_ptr<std::vector<RDB_TABLE_ELEMENT*>>> m_rows;
};

// A new table of the report, owned by the report database until rdb_release_tables.
RDB_TABLE_OBJECT* rdb_create_rdb_tcl_table(const std::string& name);
// The tables created so far, in creation order.
const std::vector<std::unique_ptr<RDB_TABLE_OBJECT>>& rdb_tables();
void rdb_release_tables();
