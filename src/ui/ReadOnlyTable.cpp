/*
 * Makes a QTableWidget a compact read-only grid: no wrapping, selection, focus or scroll bars,
 * with fixed rows of the font height plus `padding`. The table is sized to show every row.
 */
#include "ReadOnlyTable.h"

#include <QHeaderView>
#include <QTableWidget>

void FixRows(QTableWidget *table, int padding)
{
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + padding);
    // Call only after the rows exist, because the height depends on rowCount.
    const int rows = table->rowCount() * table->verticalHeader()->defaultSectionSize();
    // Header height plus all rows plus the frame on both sides; for example, 4 rows of 15 + 2
    // pixels give 68 pixels plus the header and frame.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows + 2 * table->frameWidth());
}
