#!/usr/bin/env python3
"""Checks the ThreadSanitizer reports of a run (scripts/tsan.sh).

Qt, GLib and HarfBuzz are not instrumented: the sanitizer sees none of their
locks or atomics and, of their own code, only the C library calls it
intercepts (memcpy, malloc, free, pthread_*, ...). Two kinds of data race
report follow from that alone; each is accepted by a narrow rule below.
Every other report fails the run, and so does any other sanitizer output.

handoff: the payload of a queued call, built on one thread and used on
another, which Qt's post-event-list lock orders:
  - a heap block allocated inside the posting (a queued signal's or
    invokeMethod's argument copy made by QMetaType::create, the
    QMetaCallEvent and its argument arrays, a functor's slot object made by
    QMetaObject::invokeMethod), the access on the posting thread made inside
    that same posting call, the other access on another thread under the
    receiving thread's event delivery (QObject::event, sendPostedEvents,
    the event's destruction);
  - a block freed by the payload's destruction on the receiving thread
    (QMetaType::destroy, ~QMetaCallEvent), so no longer named, against a
    write made inside a posting: a queued call's payload is passed on as
    const, so what its destruction frees its construction allocated;
  - a slot object freed when Qt drops its last (atomic) reference, against
    that slot object's own call under the receiving thread's delivery.
  The posting call must be an emission in our code (a line with `emit`,
  `Q_EMIT` or `invokeMethod`) or Qt's templates that call a signal as a
  slot, and must have posted: what a slot or functor did while that call
  ran it directly (Qt::DirectConnection, or Qt::AutoConnection within one
  thread) is ordered by nothing. Work built before the posting (captured
  by a functor, a posted event's payload, a string built for a signal's
  argument) is not recognised here: it is handed off with
  Plinth/HandOff.h, which tells the sanitizer the ordering itself.

qt-internal: the blocks Qt, GLib and HarfBuzz allocate for their own
machinery, which their own locks order. Never the data of strings, byte
arrays, lists, vectors, hashes or images, which Qt allocates too (through
QArrayData, QListData, QHashData, QImageData) but which our code shares:
  - both accesses are C library calls made directly by Qt (or GLib), and
    one of them, or the block's allocation, is made by a function of Qt's
    machinery named in MACHINERY: the posted-event list and the posted
    events (QCoreApplication::postEvent, sendPostedEvents,
    removePostedEvents), a queued call's event, argument copies and type
    arrays (QMetaObject::activate, QMetaCallEvent, QMetaType::create and
    ::destroy, invokeMethodImpl, QMetaMethod::invoke), a connection's
    argument types (QObject::connect, ~Connection), wait conditions
    (QWaitCondition), the thread pool's and futures' own structures
    (QThreadPoolPrivate::reset, QRunnable::create, ~QFutureInterfaceBase).
    Helpers Qt does not export are named by their callers (see Machinery):
    a helper only those functions call is theirs;
  - an event loop's wake-up descriptor: created by eventfd in GLib (its
    GWakeup) or QtCore (its thread pipe), touched only by their calls;
  - a block HarfBuzz allocated, touched only by HarfBuzz (its language
    list): HarfBuzz hands none of its blocks to us;
  - a block passed between Qt's own pool threads ('Thread (pooled)'):
    its allocation against its release or reallocation, each made by Qt,
    the pooled thread's side with no frame of ours (the pool's queues, and
    the closures Qt's image conversion gives the pool);
  - a block touched on Qt's file-information thread ('QFileInfoGather',
    the worker of the file system model behind Qt's file completers, such
    as the print dialog's output file field) with no frame of ours on that
    side, against a C library call made by Qt: the worker runs only Qt's
    code, on Qt's own path lists and connections, under Qt's mutex, and we
    hand it nothing;
  - a release of a count in Qt's inline reference counting
    (RefCount::deref) against Qt's free of the counted block: only the
    last holder frees it, and the count orders that after every other
    holder let go. A count taken (ref) against an allocation is no such
    order: the block reached the other thread some other way, which must
    be locked or told.

Usage: tsan_reports.py [--source-root DIR] LOG...
Prints each report not accepted in full, then the accepted ones counted by
rule and cause, then the totals; exits 1 when a report was not accepted or a
log holds anything else.
"""

import argparse
import bisect
import functools
import os
import re
import subprocess
import sys

UNINSTRUMENTED = re.compile(r'^lib(Qt5\w+|glib-2\.0|gobject-2\.0|gthread-2\.0|harfbuzz)\.so')
QTCORE = re.compile(r'^libQt5Core\.so')
# What the sanitizer intercepts: frames of its run-time, without a source position.
INTERCEPTOR = re.compile(r'^(mem\w+|str\w+|bcmp|free|malloc|calloc|realloc|posix_memalign|aligned_alloc|'
                         r'operator (new|delete)(\[\])?|pthread_\w+|eventfd|read|write|close|pipe2?|'
                         r'__interceptor_\w+)$')
ALLOCATOR = re.compile(r'^(malloc|calloc|realloc|posix_memalign|aligned_alloc|operator new(\[\])?)$')
DEALLOCATOR = re.compile(r'^(free|realloc|operator delete(\[\])?)$')
# Where Qt builds a queued call's payload on the posting thread.
POSTING_QT = ('QMetaType::create(', 'QMetaCallEvent::QMetaCallEvent(', 'QMetaObject::invokeMethodImpl(')
# The functor overload of QMetaObject::invokeMethod (inline, so in our code),
# which allocates the functor's slot object.
POSTING_TEMPLATE = re.compile(r'\bQMetaObject::invokeMethod<')
# Where the receiving thread delivers, or drops, a posted event.
DELIVERY = ('QObject::event(', 'QMetaCallEvent::placeMetaCall(', 'QMetaCallEvent::~QMetaCallEvent(',
            'QCoreApplicationPrivate::sendPostedEvents(', 'QCoreApplication::removePostedEvents(',
            'QCoreApplicationPrivate::notify_helper(', 'QApplicationPrivate::notify_helper(',
            'QCoreApplicationPrivate::sendThroughObjectEventFilters(', 'QMetaType::destroy(')
# Where the receiving thread destroys a posted call's payload.
PAYLOAD_DESTRUCTION = ('QMetaType::destroy(', 'QMetaCallEvent::~QMetaCallEvent(')
SLOT_OBJECT_IMPL = re.compile(r'^QtPrivate::Q(Functor|Static)?SlotObject<.*>::impl\(')
# A line of ours that posts: a signal emitted, a method or functor invoked.
EMISSION = re.compile(r'\bemit\b|\bQ_EMIT\b|\binvokeMethod\b')
# Qt's templates that call a signal as a slot (a signal connected to a signal).
SIGNAL_CALL = re.compile(r'/qobjectdefs_impl\.h:|/moc_[^/]*\.cpp:|/mocs_compilation\.cpp:')
# Qt's inline reference counting and the atomics under it.
ATOMIC_HEADER = re.compile(r'/(atomic_base\.h|atomic|qatomic_cxx11\.h|qbasicatomic\.h|qatomic\.h|qrefcount\.h):')
# A holder letting go of its reference.
COUNT_RELEASE = 'QtPrivate::RefCount::deref('
# Frees that are no reallocation.
RELEASE = re.compile(r'^(free|operator delete(\[\])?)$')
# Qt's machinery: the functions whose own C library calls touch only
# blocks Qt made for itself, each with its cause.
MACHINERY = (
    # The posted-event list and the posted events, under the thread
    # data's post-event lock.
    ('QCoreApplication::postEvent(', 'posted events'),
    ('QCoreApplicationPrivate::sendPostedEvents(', 'posted events'),
    ('QCoreApplication::removePostedEvents(', 'posted events'),
    ('QCoreApplicationPrivate::cleanupThreadData(', 'posted events'),
    ('QObjectPrivate::setThreadData_helper(', 'posted events'),
    # A queued call's event, argument copies and argument types, built
    # before the post-event lock and freed after the delivery.
    ('QMetaObject::activate(', 'queued call'),
    ('QMetaCallEvent::', 'queued call'),
    ('QMetaType::create(', 'queued call'),
    ('QMetaType::destroy(', 'queued call'),
    ('QMetaObject::invokeMethodImpl(', 'queued call'),
    ('QMetaMethod::invoke(', 'queued call'),
    # A queued connection's argument types, under the connection lock.
    ('QObject::connect(', 'connection'),
    ('QObjectPrivate::Connection::~Connection(', 'connection'),
    # A wait condition's own mutex and condition.
    ('QWaitCondition::', 'wait condition'),
    # The thread pool's and a future's own structures, under their mutex.
    ('QThreadPoolPrivate::reset(', 'thread pool'),
    ('QRunnable::create(', 'thread pool'),
    ('QFutureInterfaceBase::~QFutureInterfaceBase(', 'future'),
)
POOLED = "Thread (pooled)"
FILE_INFO = "QFileInfoGather"  # QFileInfoGatherer's thread name, cut to 15 characters

FRAME = re.compile(r'^\s+#\d+ (?P<func>.*?) (?P<loc>\S+) \((?P<mod>[^()]*?)\+0x(?P<off>[0-9a-f]+)\)'
                   r'(?: \(BuildId: \w+\))?$')
ACCESS = re.compile(r'^(Previous )?(atomic )?(read|write) of size \d+ at 0x[0-9a-f]+ by '
                    r'(main thread|thread (T\d+))', re.I)
HEAP = re.compile(r'^Location is heap block of size \d+ at 0x[0-9a-f]+ allocated by (main thread|thread (T\d+))')
FD = re.compile(r'^Location is file descriptor \d+ created by (main thread|thread (T\d+))')
THREAD = re.compile(r"^  Thread (T\d+) '(.*)' \(tid=")


class Frame:
    def __init__(self, line):
        m = FRAME.match(line)
        self.func = m.group('func') if m else line.strip()
        self.loc = m.group('loc') if m else ''
        self.mod = os.path.basename(m.group('mod')) if m else ''
        self.off = int(m.group('off'), 16) if m else -1

    @property
    def name(self):
        return self.func.split('(')[0]

    def in_uninstrumented(self):
        return bool(UNINSTRUMENTED.match(self.mod))

    def is_interceptor(self):
        return self.loc == '<null>' and not self.in_uninstrumented() and bool(INTERCEPTOR.match(self.name))

    def key(self):
        return (self.func, self.loc, self.mod, self.off)


class Access:
    def __init__(self, thread, atomic, frames):
        self.thread = thread
        self.atomic = atomic
        self.frames = frames


class Report:
    def __init__(self, text):
        self.text = text
        self.kind = ''
        sections = []
        self.names = {}
        for line in text.splitlines():
            m = THREAD.match(line)
            if m:
                self.names[m.group(1)] = m.group(2)
            if line.startswith('WARNING: ThreadSanitizer: '):
                self.kind = re.sub(r' \(pid=\d+\)$', '', line[len('WARNING: ThreadSanitizer: '):])
            elif re.match(r'^  \S', line):
                sections.append((line.strip(), []))
            elif re.match(r'^\s+#\d+ ', line) and sections:
                sections[-1][1].append(Frame(line))
        self.accesses = []
        self.block = None  # (thread, frames) of the heap block or descriptor
        self.descriptor = False
        for head, frames in sections:
            m = ACCESS.match(head)
            if m:
                self.accesses.append(Access(m.group(5) or 'T0', bool(m.group(2)), frames))
                continue
            m = HEAP.match(head) or FD.match(head)
            if m:
                self.block = (m.group(2) or 'T0', frames)
                self.descriptor = head.startswith('Location is file descriptor')

    def allocation(self):
        """The block's allocating thread and stack: its location, or the
        access that is the allocation itself (the block since freed)."""
        if self.block:
            return self.block
        for a in self.accesses:
            if a.frames and ALLOCATOR.match(a.frames[0].name) and a.frames[0].is_interceptor():
                return a.thread, a.frames
        return None


def qt_own_call(frames):
    """A C library call made directly by Qt, GLib or HarfBuzz."""
    return len(frames) >= 2 and frames[0].is_interceptor() and frames[1].in_uninstrumented()


@functools.lru_cache(maxsize=None)
def library_path(name):
    for d in ('/usr/lib/x86_64-linux-gnu', '/lib/x86_64-linux-gnu', '/usr/lib64', '/usr/lib', '/lib'):
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    return None


@functools.lru_cache(maxsize=None)
def constructs_meta_call_event(mod, off):
    """Whether the QtCore code returning to `off` from operator new hands
    the new block to QMetaCallEvent's constructor as its next call: the
    event of a queued signal, made in Qt's queued activation, which has no
    exported name."""
    path = library_path(mod)
    if not path:
        return False
    try:
        out = subprocess.run(['objdump', '-d', '-C', '--no-show-raw-insn', '--start-address=0x%x' % (off + 1),
                              '--stop-address=0x%x' % (off + 80), path],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return False
    for line in out.splitlines():
        if re.search(r'\scall\s', line):
            return bool(re.search(r'<QMetaCallEvent::QMetaCallEvent\(', line))
        if re.search(r'\s(ret|jmp)\s', line):
            return False
    return False


class Sources:
    def __init__(self, root):
        self.root = os.path.realpath(root)

    @functools.lru_cache(maxsize=None)
    def lines(self, path):
        try:
            with open(path, errors='replace') as fh:
                return fh.read().splitlines()
        except OSError:
            return []

    def line(self, loc):
        """The text at a frame's position when it is one of our sources."""
        m = re.match(r'^(/.*?):(\d+)(?::\d+)?$', loc)
        if not m:
            return None
        path = os.path.realpath(m.group(1))
        if not path.startswith(self.root + os.sep) or path[len(self.root):].startswith('/build/'):
            return None
        lines = self.lines(path)
        n = int(m.group(2))
        return lines[n - 1] if 0 < n <= len(lines) else None


def posting_index(frames, sources):
    """Index of the frame where Qt allocates a queued call's payload, when
    the stack shows a posting made by our code; None otherwise."""
    for k, f in enumerate(frames):
        if POSTING_TEMPLATE.search(f.func) and not f.in_uninstrumented():
            return None if ran_directly(frames[:k]) else k
        qt_posting = QTCORE.match(f.mod) and f.func.startswith(POSTING_QT)
        if not qt_posting and QTCORE.match(f.mod) and f.func == '<null>' and k > 0 and \
                ALLOCATOR.match(frames[k - 1].name):
            qt_posting = constructs_meta_call_event(f.mod, f.off)
        if not qt_posting:
            continue
        # The call that posted: the first frame of ours below Qt's.
        caller = next((g for g in frames[k + 1:] if not g.in_uninstrumented()), None)
        if caller is None:
            return None
        if ran_directly(frames[:k]):
            return None
        if POSTING_TEMPLATE.search(caller.func) or SIGNAL_CALL.search(caller.loc):
            return k
        text = sources.line(caller.loc)
        return k if text is not None and EMISSION.search(text) else None
    return None


def ran_directly(frames):
    """Whether these frames, above a call that may post, are a slot or
    functor that call ran directly (Qt::DirectConnection, or
    Qt::AutoConnection within one thread): then nothing was posted, and
    nothing orders what it did before another thread's later delivery."""
    return any(SLOT_OBJECT_IMPL.match(f.func) or re.search(r'::qt_(static_)?metacall\(', f.func) for f in frames)


def same_posting(alloc, k, frames):
    """Whether `frames` runs inside the very posting call that allocated
    the block: the posting frame (by name: Qt's own position in it differs),
    then the allocation's frames below it."""
    tail = [f.key() for f in alloc[k + 1:]]
    n = len(tail)
    return any(frames[j].func == alloc[k].func and [f.key() for f in frames[j + 1:j + 1 + n]] == tail
               for j in range(len(frames) - n))


def under_delivery(frames):
    return any(f.func.startswith(DELIVERY) and f.in_uninstrumented() for f in frames)


def frees(frames):
    return bool(frames) and DEALLOCATOR.match(frames[0].name) and frames[0].is_interceptor()


class Machinery:
    """Names the function a frame of Qt's lies in. Exported functions carry
    their name; a helper Qt does not export (a frame without a name) is
    named by the exported functions that call it, directly or through
    other such helpers, read from the library's code: call instructions,
    and the function bounds of its unwind table. A helper reached only
    through a pointer has no such name."""

    def __init__(self):
        self.libs = {}

    def _load(self, mod):
        if mod in self.libs:
            return self.libs[mod]
        lib = None
        path = library_path(mod)
        if path:
            try:
                bounds = []
                frames = subprocess.run(['readelf', '--debug-dump=frames', path], capture_output=True, text=True,
                                        check=True).stdout
                for m in re.finditer(r'FDE cie=[0-9a-f]+ pc=([0-9a-f]+)\.\.([0-9a-f]+)', frames):
                    bounds.append((int(m.group(1), 16), int(m.group(2), 16)))
                bounds.sort()
                callers = {}
                code = subprocess.run(['objdump', '-d', '--no-show-raw-insn', path], capture_output=True, text=True,
                                      check=True).stdout
                for m in re.finditer(r'^\s+([0-9a-f]+):\s+(?:call|jmp)\s+([0-9a-f]+) <', code, re.M):
                    callers.setdefault(int(m.group(2), 16), []).append(int(m.group(1), 16))
                names = {}
                syms = subprocess.run(['nm', '-D', '-C', '--defined-only', path], capture_output=True, text=True,
                                      check=True).stdout
                for line in syms.splitlines():
                    parts = line.split(' ', 2)
                    if len(parts) == 3 and parts[1] in 'TtWw':
                        names[int(parts[0], 16)] = re.sub(r'@@?\w+$', '', parts[2])
                lib = (bounds, [b[0] for b in bounds], callers, names)
            except (OSError, subprocess.CalledProcessError):
                lib = None
        self.libs[mod] = lib
        return lib

    @staticmethod
    def _function(lib, pc):
        bounds, starts = lib[0], lib[1]
        i = bisect.bisect_right(starts, pc) - 1
        return starts[i] if i >= 0 and bounds[i][0] <= pc < bounds[i][1] else None

    def names(self, frame):
        """The names a frame of Qt's answers to: its own, or its callers'."""
        if frame.func != '<null>':
            return {frame.func}
        lib = self._load(frame.mod)
        if lib is None or frame.off < 0:
            return set()
        callers, names = lib[2], lib[3]
        found = set()
        start = self._function(lib, frame.off)
        todo, seen = [(start, 0)], set()
        while todo:
            fn, depth = todo.pop()
            if fn is None or fn in seen:
                continue
            seen.add(fn)
            if fn in names:
                found.add(names[fn])
            elif depth < 5:
                todo.extend((self._function(lib, site), depth + 1) for site in callers.get(fn, ()))
        return found

    def cause(self, frames):
        """The machinery a C library call made directly by Qt belongs to:
        each name the calling frame answers to must be one of it."""
        if not qt_own_call(frames):
            return None
        causes = set()
        for name in self.names(frames[1]):
            cause = next((c for prefix, c in MACHINERY if name.startswith(prefix)), None)
            if cause is None:
                return None
            causes.add(cause)
        return causes.pop() if len(causes) == 1 else None


MACHINE = Machinery()


def qt_count_release(access):
    """An atomic access made by Qt's inline reference counting while a
    holder lets go of its reference."""
    if not access.atomic:
        return False
    for f in access.frames:
        if f.func.startswith(COUNT_RELEASE):
            return True
        if not ATOMIC_HEADER.search(f.loc):
            return False
    return False


def ours(frames):
    return any(not f.in_uninstrumented() and not f.is_interceptor() for f in frames)


def qt_internal(rep, alloc):
    """The cause when the report is Qt's own machinery, else None."""
    a, b = rep.accesses
    if qt_own_call(a.frames) and qt_own_call(b.frames):
        for frames in (a.frames, b.frames, alloc[1] if alloc else None):
            cause = frames and MACHINE.cause(frames)
            if cause:
                return cause
        if rep.descriptor and alloc and alloc[1][0].name == 'eventfd' and \
                re.match(r'^lib(glib-2\.0|Qt5Core)\.so', alloc[1][1].mod) and qt_own_call(alloc[1]):
            return 'wake-up descriptor'
        if alloc and not rep.descriptor and qt_own_call(alloc[1]) and \
                all(fr[1].mod.startswith('libharfbuzz.so') for fr in (a.frames, b.frames, alloc[1])):
            return 'HarfBuzz'
        allocs = [x for x in (a, b) if ALLOCATOR.match(x.frames[0].name) or DEALLOCATOR.match(x.frames[0].name)]
        if len(allocs) == 2 and any(rep.names.get(x.thread) == POOLED and not ours(x.frames) for x in (a, b)):
            return 'thread pool'
        if any(rep.names.get(x.thread) == FILE_INFO and not ours(x.frames) for x in (a, b)):
            return 'file information thread'
    for counting, other in ((a, b), (b, a)):
        if qt_count_release(counting) and qt_own_call(other.frames) and RELEASE.match(other.frames[0].name) and \
                (alloc is None or qt_own_call(alloc[1])):
            return 'reference count'
    return None


def handoff(rep, alloc, sources):
    a, b = rep.accesses
    if alloc is not None and not rep.descriptor:
        alloc_thread, alloc_frames = alloc
        k = posting_index(alloc_frames, sources)
        if k is None:
            return False
        for poster, receiver in ((a, b), (b, a)):
            if poster.thread == alloc_thread and same_posting(alloc_frames, k, poster.frames) and \
                    under_delivery(receiver.frames):
                return True
        return False
    if alloc is not None:
        return False
    for freeing, other in ((a, b), (b, a)):
        if not frees(freeing.frames):
            continue
        # The receiving thread destroys the payload; the other access built it.
        if any(f.func.startswith(PAYLOAD_DESTRUCTION) and f.in_uninstrumented() for f in freeing.frames) and \
                posting_index(other.frames, sources) is not None:
            return True
    return False


def slot_object_release(rep):
    """A slot object destroyed when Qt drops its last (atomic) reference to
    it (the posting call's own, the event's, a disconnected connection's),
    against that slot object's own call on the receiving thread."""
    a, b = rep.accesses
    for destroying, other in ((a, b), (b, a)):
        frames = destroying.frames
        impl = next((i for i, f in enumerate(frames) if SLOT_OBJECT_IMPL.match(f.func)), None)
        if impl is None or impl == 0 or impl + 1 >= len(frames) or not QTCORE.match(frames[impl + 1].mod):
            continue
        # Its Destroy branch: the functor's destructor or the delete itself,
        # not its call.
        above = frames[impl - 1]
        if not ('::~' in above.func or (DEALLOCATOR.match(above.name) and above.is_interceptor())):
            continue
        if under_delivery(other.frames) and any(f.func == frames[impl].func for f in other.frames):
            return True
    return False


def classify(rep, sources):
    """The rule and cause that accept the report, or None."""
    if rep.kind not in ('data race', 'data race on vptr (ctor/dtor vs virtual call)'):
        return None
    if len(rep.accesses) != 2 or any(not a.frames for a in rep.accesses):
        return None
    if rep.accesses[0].thread == rep.accesses[1].thread:
        return None
    alloc = rep.allocation()
    cause = qt_internal(rep, alloc)
    if cause:
        return 'qt-internal', cause
    if handoff(rep, alloc, sources):
        return 'handoff', 'payload'
    if slot_object_release(rep):
        return 'handoff', 'slot object'
    return None


REPORT = re.compile(r'^==================\n(WARNING: ThreadSanitizer: .*?)^==================\n', re.M | re.S)
TOTAL = re.compile(r'^ThreadSanitizer: reported (\d+) warnings\n', re.M)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--source-root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument('logs', nargs='*')
    args = ap.parse_args()
    sources = Sources(args.source_root)
    accepted = {'handoff': 0, 'qt-internal': 0}
    causes = {}
    failed = 0
    for path in args.logs:
        with open(path, errors='replace') as fh:
            text = fh.read()
        blocks = REPORT.findall(text)
        for block in blocks:
            rule = classify(Report(block), sources)
            if rule:
                accepted[rule[0]] += 1
                causes[rule] = causes.get(rule, 0) + 1
                continue
            failed += 1
            print('==================\n%s==================\n(in %s)\n' % (block, path))
        rest = TOTAL.sub('', REPORT.sub('', text)).strip()
        totals = [int(n) for n in TOTAL.findall(text)]
        if rest or (totals and sum(totals) != len(blocks)):
            failed += 1
            print('Sanitizer output not understood in %s:\n%s\n' % (path, rest or text))
    for (rule, cause), n in sorted(causes.items()):
        print('  accepted as %s (%s): %d' % (rule, cause, n))
    print('ThreadSanitizer reports: %d accepted as queued hand-offs, %d as Qt-internal, %d not accepted'
          % (accepted['handoff'], accepted['qt-internal'], failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
