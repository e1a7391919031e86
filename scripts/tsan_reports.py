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
  slot. Work built before the posting (captured by a functor, or a posted
  event's payload) is not recognised here: it is handed off with
  Plinth/HandOff.h, which tells the sanitizer the ordering itself.

qt-internal: Qt's own structures:
  - both accesses are C library calls made directly by Qt, GLib or
    HarfBuzz, on memory (or a descriptor) those libraries allocated
    themselves: the post-event list, a wait condition, an event loop's
    wake-up descriptor, ordered by their own locks;
  - an atomic access in Qt's inline reference counting (an implicitly
    shared string's count, a QPointer's weak count) against Qt's own
    allocation or release of that counted block: the count itself orders
    them, but Qt's side of it is not instrumented;
  - a buffer of ours given to a QImage with a cleanup function, freed by
    that function when Qt destroys the image's data (its last user gone),
    against Qt's own C library access to it (painting it).

Usage: tsan_reports.py [--source-root DIR] LOG...
Prints each report not accepted in full, then the counts; exits 1 when a
report was not accepted or a log holds anything else.
"""

import argparse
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
# Qt destroying counted data, calling the cleanup function it was given.
QT_COUNTED_RELEASE = ('QImageData::~QImageData(',)
# Qt's inline reference counting and the atomics under it.
ATOMIC_HEADER = re.compile(r'/(atomic_base\.h|atomic|qatomic_cxx11\.h|qbasicatomic\.h|qatomic\.h|qrefcount\.h|'
                           r'qsharedpointer_impl\.h):')
COUNTING_HEADER = re.compile(r'/(qrefcount\.h|qsharedpointer_impl\.h):')

FRAME = re.compile(r'^\s+#\d+ (?P<func>.*?) (?P<loc>\S+) \((?P<mod>[^()]*?)\+0x(?P<off>[0-9a-f]+)\)'
                   r'(?: \(BuildId: \w+\))?$')
ACCESS = re.compile(r'^(Previous )?(atomic )?(read|write) of size \d+ at 0x[0-9a-f]+ by '
                    r'(main thread|thread (T\d+))', re.I)
HEAP = re.compile(r'^Location is heap block of size \d+ at 0x[0-9a-f]+ allocated by (main thread|thread (T\d+))')
FD = re.compile(r'^Location is file descriptor \d+ created by (main thread|thread (T\d+))')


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
        for line in text.splitlines():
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


def qt_counting(access):
    """An atomic access made by Qt's inline reference counting."""
    if not access.atomic:
        return False
    for f in access.frames:
        if not ATOMIC_HEADER.search(f.loc):
            return False
        if COUNTING_HEADER.search(f.loc):
            return True
    return False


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
            return k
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
        if POSTING_TEMPLATE.search(caller.func) or SIGNAL_CALL.search(caller.loc):
            return k
        text = sources.line(caller.loc)
        return k if text is not None and EMISSION.search(text) else None
    return None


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


def qt_internal(rep, alloc):
    a, b = rep.accesses
    # A buffer of ours that Qt frees through the cleanup function it was
    # given, when its own count of the data's users reaches zero.
    for freeing, other in ((a, b), (b, a)):
        if frees(freeing.frames) and qt_own_call(other.frames):
            qt = next((f for f in freeing.frames[1:] if f.in_uninstrumented()), None)
            if qt is not None and qt.func.startswith(QT_COUNTED_RELEASE):
                return True
    if qt_own_call(a.frames) and qt_own_call(b.frames):
        if alloc is None:
            # Freed since: by Qt itself, which frees only what it made.
            return frees(a.frames) or frees(b.frames)
        return qt_own_call(alloc[1])
    for counting, other in ((a, b), (b, a)):
        if qt_counting(counting) and qt_own_call(other.frames) and \
                (ALLOCATOR.match(other.frames[0].name) or DEALLOCATOR.match(other.frames[0].name)) and \
                (alloc is None or qt_own_call(alloc[1])):
            return True
    return False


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
    if rep.kind not in ('data race', 'data race on vptr (ctor/dtor vs virtual call)'):
        return None
    if len(rep.accesses) != 2 or any(not a.frames for a in rep.accesses):
        return None
    if rep.accesses[0].thread == rep.accesses[1].thread:
        return None
    alloc = rep.allocation()
    if qt_internal(rep, alloc):
        return 'qt-internal'
    if handoff(rep, alloc, sources) or slot_object_release(rep):
        return 'handoff'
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
    failed = 0
    for path in args.logs:
        with open(path, errors='replace') as fh:
            text = fh.read()
        blocks = REPORT.findall(text)
        for block in blocks:
            rule = classify(Report(block), sources)
            if rule:
                accepted[rule] += 1
                continue
            failed += 1
            print('==================\n%s==================\n(in %s)\n' % (block, path))
        rest = TOTAL.sub('', REPORT.sub('', text)).strip()
        totals = [int(n) for n in TOTAL.findall(text)]
        if rest or (totals and sum(totals) != len(blocks)):
            failed += 1
            print('Sanitizer output not understood in %s:\n%s\n' % (path, rest or text))
    print('ThreadSanitizer reports: %d accepted as queued hand-offs, %d as Qt-internal, %d not accepted'
          % (accepted['handoff'], accepted['qt-internal'], failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
