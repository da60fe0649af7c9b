#include "link/FormUlvra.h"

#include <algorithm>

namespace qzlink {

namespace {
// Lives for the whole run; constant-initialised, so FormUlvra is usable from
// any other static initialiser.
constinit TFormUlvra theFormUlvra;
} // namespace

TFormUlvra *FormUlvra = &theFormUlvra;

bool TFormUlvra::IsModified() const
{
    for (ImageArea a : kEditableAreas) {
        const auto edit = EditImage.area(a);
        const auto read = ReadImage.area(a);
        if (!std::equal(edit.begin(), edit.end(), read.begin(), read.end()))
            return true;
    }
    return false;
}

bool TFormUlvra::StringsModified() const
{
    return EditImage.StringS != ReadImage.StringS;
}

void TFormUlvra::CopyReadToEdit(ImageArea area)
{
    CopyArea(ReadImage, EditImage, area);
}

void TFormUlvra::CopyEditableAreasToEdit()
{
    for (ImageArea a : kEditableAreas)
        CopyReadToEdit(a);
}

} // namespace qzlink
