#pragma once
// Drawing a built print table: one page with any QPainter, and the whole
// document onto a printer or a PDF file.

class CPrintTable;
class QPagedPaintDevice;
class QPainter;
class QWidget;

// Draws the page (from 1) in the table's device units: header and footer
// with their lines, the chart band on page 1, the rows with the heading
// underlay, cell insets, alignment, colours, styles and separator lines.
// A painter on another device scales to it first.
void PaintPrintPage(QPainter& painter, const CPrintTable& table, int pageNumber);

// Portrait or landscape pages from now on; call before measuring.
void SetPrintOrientation(QPagedPaintDevice& device, bool landscape);

// Prints pages 1 to the page count onto the device, scaled to it, with a
// progress dialog whose "Abbrechen" stops the print (a printer drops the
// job). STRING 61702 when the document cannot start. Returns 1 when every
// page was printed, else 0.
int PrintTableDocument(QPagedPaintDevice& device, const CPrintTable& table, QWidget* progressParent = nullptr);
