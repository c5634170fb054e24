// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Giving the heap's free pages back to the system. The allocator returns memory by itself only
// from the top of the heap; pages freed between blocks still in use stay with the process.

/// Hands every whole free page of the heap back to the system; the blocks in use stay where
/// they are. Costs one walk over the heap's free blocks.
void ReturnFreeHeapPages();
