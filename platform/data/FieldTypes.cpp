/*
 * Looks a field type's name up in a static table indexed by the enum value.
 */
#include "platform/data/FieldTypes.h"

namespace data {

const char* FieldTypeName(TFieldType t)
{
    static const char* const names[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
        "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
        "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
        "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
        "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
        "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection",
        "ftParams", "ftStream", "ftTimeStampOffset", "ftObject", "ftSingle"};
    // Only the count is checked, not the order, so a new type must take the same position in both
    // lists.
    static_assert(sizeof(names) / sizeof(names[0]) == ftSingle + 1);
    // Unsigned, a negative value turns huge (-1 becomes 4294967295), so the single upper bound
    // below rejects both ends.
    auto i = static_cast<unsigned>(t);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "ftUnknown";
}

} // namespace data
