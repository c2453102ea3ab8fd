// The listing of every queue entry file in the queue directory (menu key 3).
#pragma once

void QueueViewer();
