#!/usr/bin/python3
"""Reads a dBase III file with dbfread and prints what it found as JSON.

Usage: dbfread_dump.py FILE
Output: {"version", "date": "YYYY-MM-DD", "count", "header_length", "record_length",
         "fields": [{"name", "type", "length", "decimals"}],
         "records": [[value, ...]], "deleted": [[value, ...]]}
Numbers stay numbers, blanks become null, dates "YYYYMMDD", logicals true/false.
"""
import datetime
import json
import sys

from dbfread import DBF


def value_of(value):
    if isinstance(value, datetime.date):
        return value.strftime("%Y%m%d")
    return value


def main():
    table = DBF(sys.argv[1], encoding="cp1252", load=True)
    header = table.header
    out = {
        "version": header.dbversion,
        "date": table.date.isoformat() if table.date else None,
        "count": header.numrecords,
        "header_length": header.headerlen,
        "record_length": header.recordlen,
        "fields": [{"name": f.name, "type": f.type, "length": f.length, "decimals": f.decimal_count}
                   for f in table.fields],
        "records": [[value_of(v) for v in record.values()] for record in table.records],
        "deleted": [[value_of(v) for v in record.values()] for record in table.deleted],
    }
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
