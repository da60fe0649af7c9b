#!/usr/bin/python3
"""Writes a dBase III table with the dbf package and prints what it wrote as JSON.

Usage: dbf_write_table.py FILE
The table has C, N (with and without decimals), D and L fields, four records,
the third of them deleted. Output: {"fields": [...], "records": [[...]],
"deleted_index": 2} with dates as "YYYYMMDD" and logicals as "T"/"F"/"?".
"""
import datetime
import json
import sys

import dbf

SPECS = "NAME C(12); VALUE N(8,3); COUNT N(5,0); WHEN D; FLAG L"
ROWS = [
    ("Alpha", 12.3, 7, datetime.date(2014, 3, 5), True),
    ("Beta Gamma", -0.5, 12345, datetime.date(1999, 12, 31), False),
    ("Deleted", 1.0, 1, datetime.date(2000, 1, 1), True),
    ("Z\u00e4h", 99.999, 0, datetime.date(2020, 2, 29), True),
]


def main():
    table = dbf.Table(sys.argv[1], SPECS, dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for row in ROWS:
        table.append(row)
    dbf.delete(table[2])
    table.close()
    out = {
        "fields": [["NAME", "C", 12, 0], ["VALUE", "N", 8, 3], ["COUNT", "N", 5, 0],
                   ["WHEN", "D", 8, 0], ["FLAG", "L", 1, 0]],
        "records": [[n, v, c, d.strftime("%Y%m%d"), "T" if f else "F"] for n, v, c, d, f in ROWS],
        "deleted_index": 2,
    }
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
