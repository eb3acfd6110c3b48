#pragma once

class QFileDialog;

// Qt's own file dialog sizes its detail view's size, type and date columns for English texts
// ("10/29/81 02:02PM"), which cuts a Russian date ("04.01.2027 11:43") and size: those columns
// follow what they show instead, and the name takes the rest. A native dialog has no such view
// and is left as it is.
void fitDetailColumnsToTheirTexts(QFileDialog& dialog);
