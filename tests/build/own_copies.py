#!/usr/bin/env python3
"""Fails when a product library of the sanitizer build reaches one of its own
functions through a dynamic relocation. The process binds such a reference to
the first definition it finds, which is the uninstrumented test program's copy
of an inline or template function: the product code would then run unchecked.

Argument: a file listing the product libraries, one a line. Reads only the
ELF tables it needs (x86-64), so the check costs little."""
import struct
import sys

SHT_DYNSYM, SHT_RELA, SHT_DYNAMIC = 11, 4, 6
DT_RELA, DT_RELACOUNT = 7, 0x6ffffff9
STT_FUNC, STT_GNU_IFUNC = 2, 10
# R_X86_64_64, R_X86_64_GLOB_DAT, R_X86_64_JUMP_SLOT
BINDING_TYPES = {1, 6, 7}


def own_functions_bound_at_run_time(path):
    with open(path, 'rb') as f:
        data = f.read(64)
        if data[:4] != b'\x7fELF' or data[4] != 2:
            raise ValueError(f'{path}: not a 64-bit ELF file')
        shoff, = struct.unpack_from('<Q', data, 0x28)
        shentsize, shnum = struct.unpack_from('<HH', data, 0x3a)
        f.seek(shoff)
        headers = [struct.unpack('<IIQQQQIIQQ', f.read(shentsize)[:64]) for _ in range(shnum)]

        def section(index):
            _, _, _, _, offset, size, _, _, _, _ = headers[index]
            f.seek(offset)
            return f.read(size)

        dynsym = next(i for i, h in enumerate(headers) if h[1] == SHT_DYNSYM)
        symbols = section(dynsym)
        strings = section(headers[dynsym][6])
        dynamic = next((section(i) for i, h in enumerate(headers) if h[1] == SHT_DYNAMIC), b'')
        relative, relative_table = 0, None
        for tag, value in struct.iter_unpack('<qQ', dynamic):
            if tag == DT_RELACOUNT:
                relative = value
            elif tag == DT_RELA:
                relative_table = value
        own = set()
        names = {}
        for index, (name, info, _, shndx, _, _) in enumerate(struct.iter_unpack('<IBBHQQ', symbols)):
            if shndx != 0 and (info & 0xf) in (STT_FUNC, STT_GNU_IFUNC):
                own.add(index)
                names[index] = strings[name:strings.index(b'\0', name)].decode()
        bound = set()
        for i, h in enumerate(headers):
            if h[1] != SHT_RELA or h[6] != dynsym:
                continue
            table = section(i)
            # The relative relocations come first in their table; they name no symbol.
            start = relative * 24 if h[3] == relative_table else 0
            for _, info, _ in struct.iter_unpack('<QQq', table[start:]):
                if (info & 0xffffffff) in BINDING_TYPES and (info >> 32) in own:
                    bound.add(names[info >> 32])
        return bound


def main():
    libraries = [line.strip() for line in open(sys.argv[1]) if line.strip()]
    if not libraries:
        print(f'no product library listed in {sys.argv[1]}')
        return 1
    bad = 0
    for library in libraries:
        bound = own_functions_bound_at_run_time(library)
        if bound:
            bad += 1
            print(f'{library}: {len(bound)} of its own functions are bound at run time, e.g. {sorted(bound)[:3]}')
    print(f'{len(libraries)} product libraries checked, {bad} bind their own functions at run time')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
