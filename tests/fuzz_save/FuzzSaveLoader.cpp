// libFuzzer target for the save-file reader: any bytes either fail cleanly or give a
// record that writes and reads back unchanged. Built and run by scripts/fuzz-save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/SaveFileFormat.h"
#include "data/SavedDatas.h"

using Brindo::SavedDatas;
using Brindo::SaveFileFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SavedDatas record;
    if (!SaveFileFormat::Decode(bytes, record)) {
        if (!(record == SavedDatas())) std::abort(); // a failed read changes nothing
        return 0;
    }
    for (size_t types : {size_t(0), size_t(3)}) {
        record.UpdateSaveDatas(types);
        SavedDatas again;
        if (!SaveFileFormat::Decode(SaveFileFormat::Encode(record), again)) std::abort();
        if (!(again == record)) std::abort();
    }
    return 0;
}
