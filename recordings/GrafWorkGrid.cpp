#include "recordings/GrafWorkGrid.h"

#include <algorithm>

namespace recordings {

void TWorkGrid::AddColumn(int32_t kind)
{
    auto it = std::find_if(Descriptors.begin(), Descriptors.end(),
                           [kind](const _DTP &d) { return d.ColumnKind == kind; });
    if (it == Descriptors.end())
        return;
    ColumnOrder.push_back(_ColumnsOrder{int32_t(ColumnOrder.size()), kind, it->ColumnIndex});
}

void TWorkGrid::Init(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    TableRows.assign(size_t(RowCount), RowPropStruct{});
}

void TWorkGrid::InitStats(int32_t columns, int32_t rows)
{
    ColumnCount = std::max(columns, 0);
    RowCount = std::max(rows, 0);
    StatsRows.assign(size_t(RowCount), RowPropStruct{});
}

const _DTP *TWorkGrid::DescriptorOfField(int32_t fieldIndex) const
{
    if (fieldIndex < 0 || size_t(fieldIndex) >= Descriptors.size())
        return nullptr;
    return &Descriptors[size_t(fieldIndex)];
}

} // namespace recordings
