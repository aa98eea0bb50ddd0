// The read-only tables of the function, perfusion and reading windows.
#pragma once

class QTableWidget;

// A read-only table of fixed rows of one line each, `padding` pixels taller than the font's
// line, without scroll bars or a row header, sized to show every row.
void FixRows(QTableWidget *table, int padding);
