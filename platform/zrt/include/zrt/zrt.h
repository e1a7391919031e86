#pragma once

// The portable runtime: mutexes, semaphores, threads, files and folders,
// time, addresses, adapter and processor figures.
#include <zrt/Cpu.h>
#include <zrt/File.h>
#include <zrt/Guard.h>
#include <zrt/Mutex.h>
#include <zrt/Net.h>
#include <zrt/Semaphore.h>
#include <zrt/System.h>
#include <zrt/Thread.h>
