// Fuzz target: TDBF on any bytes. Opening, every way of reading, the whole-file
// read, and one append run on whatever field list the bytes describe.
#include "FuzzFile.h"

#include "recordings/DBF.h"
#include "recordings/DbfRecordBlock.h"

#include <cstdlib>

using recordings::TDBF;

namespace {

// Aborting makes the fuzzer record the input, and unlike assert it also works in builds with
// NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readEverything(TDBF &dbf, size_t fileSize)
{
    // Widened to 64 bits before multiplying, so large header values cannot wrap: a 65-byte header
    // and 10 records of 20 bytes end at 265, which the file must hold.
    const int64_t end = int64_t(dbf.Structure.HeaderLength) +
                        int64_t(dbf.Structure.RecordCount) * dbf.Structure.RecordLength;
    check(end <= int64_t(fileSize));
    int records = 0;
    for (bool ok = dbf.First(); ok; ok = dbf.Next()) {
        for (int f = -1; f <= int(dbf.Fields.size()); ++f)
            dbf.FieldText(f);
        // Caps the walk, so a Next that never reports the end aborts instead of hanging.
        check(++records <= int(fileSize));
    }
    dbf.Last();
    // The first and last record, then one past each end, and a Next from wherever that leaves the
    // reader.
    dbf.Go(0);
    dbf.Go(dbf.Structure.RecordCount - 1);
    dbf.Go(dbf.Structure.RecordCount);
    dbf.Go(-1);
    dbf.Next();
    recordings::DbfRecordBlock block;
    dbf.ReadAllRecords(block);
    check(block.Count() <= dbf.Structure.RecordCount);
    for (int i = 0; i < block.Count(); ++i) {
        block.IsDeleted(i);
        for (int f = 0; f < int(block.Fields().size()); ++f) {
            block.FieldText(i, f);
            double value;
            block.FieldValue(i, f, value);
        }
    }
    for (int f = 0; f < int(block.Fields().size()); ++f)
        block.Column(f);
    // Reuses the filled block for a part of the records, which may reach past the last one.
    dbf.ReadRecords(1, 3, block);
    dbf.ReadRecordCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFile file(data, size);
    TDBF dbf;
    if (dbf.Open(file.path()) <= 0) {
        check(dbf.LastError() != recordings::DbfError::None);
        check(!dbf.ErrorText().isEmpty());
        return 0;
    }
    readEverything(dbf, file.size());
    dbf.Close();
    if (dbf.Reopen(0) > 0)
        readEverything(dbf, file.size());
    dbf.Close();

    // One append run with texts and numbers in every field, then read again.
    if (dbf.Structure.RecordLength <= 4096 && dbf.OpenForAppend() > 0) {
        for (int r = 0; r < 2; ++r) {
            dbf.BlankRecord();
            for (int f = 0; f < int(dbf.Fields.size()); ++f) {
                if (dbf.Fields[f].Type == 'N')
                    dbf.SetFieldFloat(f, f % 2 ? -1234.5678 : 1e12);
                else
                    dbf.SetFieldText(f, QStringLiteral("text of some length"));
            }
            // The flag is true only for the second and last record of the run.
            dbf.AppendRecord(r == 1);
        }
        dbf.WriteRecordCount();
        dbf.Close();
        // A fresh reader checks the written file, and size() asks for its length anew, so the
        // appended bytes count.
        TDBF again;
        if (again.Open(file.path()) > 0)
            readEverything(again, file.size());
    }
    return 0;
}
