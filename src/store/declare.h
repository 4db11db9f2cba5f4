#pragma once

#include "store/schema.h"

// A table is declared once, in a header:
//
//     DB_TABLE(bb_drupo, id_bbr, .alias = "BBR", .stamps = "bbr");
//     DB_TEXT(bb_drupo, bbr_nazev, 30);
//     DB_INDEX(bb_drupo, bbrnazev, bbr_nazev);
//
// Everywhere these lines only name constants. One source file defines DB_DEFINE_TABLES and a Schema called `schema`
// and then includes all such headers; there the same lines make the constants. Other files must therefore not look
// inside a table or a field before main() starts. Keeping a reference is safe.

#ifdef DB_DEFINE_TABLES
#define DB_CONSTANT(Type, name, ...)                                                                                   \
    extern const Type name {                                                                                           \
        __VA_ARGS__                                                                                                    \
    }
#define DB_KEY(table, name) const IdField& name = table.key()
#else
#define DB_CONSTANT(Type, name, ...) extern const Type name
#define DB_KEY(table, name) extern const IdField& name
#endif

#define DB_TABLE(table, key, ...)                                                                                      \
    DB_CONSTANT(Table, table, schema, #table, #key, TableOptions{__VA_ARGS__});                                        \
    DB_KEY(table, key)

/// A table whose rows have no id of their own to the outside.
#define DB_PLAIN_TABLE(table) DB_CONSTANT(Table, table, schema, #table, "id", TableOptions{.ids = Ids::automatic})

#define DB_TEXT(table, name, width) DB_CONSTANT(TextField, name, table, #name, width)
#define DB_MEMO(table, name) DB_CONSTANT(TextField, name, table, #name)
#define DB_NUMBER(table, name, digits) DB_CONSTANT(NumberField, name, table, #name, digits)
#define DB_FLAG(table, name) DB_CONSTANT(FlagField, name, table, #name)
#define DB_ID(table, name) DB_CONSTANT(IdField, name, table, #name)
#define DB_MONEY(table, name) DB_CONSTANT(MoneyField, name, table, #name)
#define DB_DATE(table, name) DB_CONSTANT(DateField, name, table, #name)
#define DB_TIME(table, name) DB_CONSTANT(TimeField, name, table, #name)

#define DB_INDEX(table, name, ...) DB_CONSTANT(Index, name, table, #name, Index::plain, FieldList{__VA_ARGS__})
#define DB_UNIQUE(table, name, ...) DB_CONSTANT(Index, name, table, #name, Index::unique, FieldList{__VA_ARGS__})
