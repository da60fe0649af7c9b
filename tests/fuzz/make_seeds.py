#!/usr/bin/python3
"""Writes the small seed corpus of the fuzz targets.

Usage: make_seeds.py DBF_FOLDER SETTINGS_FOLDER
Measurement files: empty and with records, the read-out's field sets, a
deleted record, a stored header length of 32k + 2. Settings-image files: the
short and the long form, and a cut one.
"""
import os
import struct
import sys


def header(count, fields, year=114, month=3, day=5, header_length=None):
    record_length = 1 + sum(f[2] for f in fields)
    if header_length is None:
        header_length = 32 * (len(fields) + 1) + 1
    block = struct.pack("<BBBBIHH20x", 3, year, month, day, count, header_length, record_length)
    for name, kind, length, decimals in fields:
        block += struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), length, decimals)
    return block + b"\r"


def record(fields, values, flag=b" "):
    out = flag
    for (name, kind, length, decimals), value in zip(fields, values):
        if value is None:
            text = ""
        elif kind == "N":
            text = f"{value:.{decimals}f}"
        else:
            text = value
        out += text.rjust(length).encode()[:length]
    return out


READOUT = [("NUMBER", "N", 10, 0), ("DATETIME", "N", 18, 9), ("DATE", "C", 10, 0), ("TIME", "C", 12, 0),
           ("TEMPCELS", "N", 8, 3), ("HUMIDITY", "N", 8, 3), ("DEWCELS", "N", 8, 3), ("TEXTCELS", "N", 8, 3)]
SMALL = [("VALUE", "N", 8, 3), ("NAME", "C", 10, 0)]


def dbf_seeds():
    rows = [record(READOUT, [i + 1, 41703.5 + i / 1440, "05.03.2014", "12:%2d: 0" % i, 21.5 - i,
                             None if i == 1 else 45.25, 8.875, -3.5]) for i in range(3)]
    yield "empty.dbf", header(0, READOUT) + b"\x00"
    yield "readout.dbf", header(3, READOUT) + b"".join(rows) + b"\x1a"
    yield "readout7.dbf", header(1, READOUT[:7]) + record(READOUT[:7], [1, 41703.5, "05.03.2014", "12: 0: 0",
                                                                      20.0, 50.0, 9.3]) + b"\x1a"
    small = [record(SMALL, [1.0, "one"]), record(SMALL, [2.0, "gone"], b"*"), record(SMALL, [-0.5, "three"])]
    yield "deleted.dbf", header(3, SMALL) + b"".join(small) + b"\x1a"
    yield "hl32k2.dbf", header(3, SMALL, header_length=98) + b"".join(small) + b"\x1a"
    yield "countbeyond.dbf", header(1000, SMALL) + b"".join(small)


def settings_seeds():
    areas = bytes(range(16)) + bytes(range(80)) + bytes(range(80, 160)) + b"NAME".ljust(160, b"\x00")
    idn = b"Company".ljust(24, b"\x00") + b"".join(t.ljust(16, b"\x00") for t in
                                                  [b"LOGGER", b"1234", b"12", b"0612", b"3", b"64"])
    yield "short.set", b"0612\r\n" + areas
    yield "long.set", b"0612\r\n" + areas + idn
    yield "cut.set", (b"0612\r\n" + areas)[:150]


def main():
    for folder, seeds in ((sys.argv[1], dbf_seeds()), (sys.argv[2], settings_seeds())):
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds:
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
