#pragma once
// The holder of the logger parameter image. The program creates it once at
// start and never shows it; every subsystem reads and changes its fields
// directly through FormUlvra. It holds no widgets: the pages that show the
// image belong to the parameter frame and the windows that embed it.
#include "link/ParameterImage.h"

#include <cstdint>

namespace qzlink {

class TFormUlvra {
public:
    TFormUlvra() = default;

    // Read the area addresses with the logger's indexes 0..6 instead of 3..9.
    // Cleared here and set by nothing, so addresses always come from 3..9.
    uint8_t UlvraIndex = 0;
    // Entry 0 below 0 (normally -1): the addresses are not read yet.
    AddrSTable AddrS{-1, 0, 0, 0, 0, 0, 0};
    // 1 after a connection sequence that read every area without error.
    uint8_t ImageValid = 0;
    LoggerParameterImage ReadImage;
    // Filled from AddrS after each address read; the ErrS entry keeps 0.
    AreaAddressTable AreaAddresses{};
    LoggerEditImage EditImage;
    LoggerFileImage FileImage;

    // EditImage differs from ReadImage in any byte of ByteS, WordS, LongS,
    // StringS, BlinkLedRdS or BeepS. Raw bytes: a difference after the
    // terminating 0 of a text counts too.
    bool IsModified() const;
    // EditImage differs from ReadImage in any byte of StringS.
    bool StringsModified() const;

    // Copies one area from ReadImage into EditImage; nothing for an area that
    // EditImage does not hold (DataS, IDN, ErrS).
    void CopyReadToEdit(ImageArea area);
    // Copies every area EditImage holds, as a setup dialog expects before it opens.
    void CopyEditableAreasToEdit();

    // True once the address table has been read (AddrS entry 0 not negative).
    bool AddressesRead() const { return AddrS[0] >= 0; }
};

extern TFormUlvra *FormUlvra;

} // namespace qzlink
