#include "engine/render/cPicturePrefetch.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/render/cResourceManager.h"
#include "engine/render/cTextureList.h"
#include "platform/system/Files.h"
#include "platform/system/Thread.h"

namespace {

// Decodes one picture as cTexture::Load would, without the device.
plat::PreparedTexture Prepare(const cPicturePrefetch::cRequest& request, const plat::DeviceCaps& caps) {
  plat::PreparedTexture prepared;
  std::vector<unsigned char> bytes;
  if (plat::ReadWholeFile(request.file, bytes, plat::FileKind::Picture) && !bytes.empty()) {
    plat::PrepareTexture(bytes.data(), bytes.size(), plat::SIZE_DEFAULT, plat::SIZE_DEFAULT,
                         plat::Format(request.format), caps, &prepared);
  } else {
    prepared.info.problem = plat::PictureProblem::Unreadable;
  }
  return prepared;
}

}  // namespace

cPicturePrefetch::cPicturePrefetch(std::vector<cRequest> list, int workerCount)
    : requests(std::move(list)), slots(std::make_unique<cSlot[]>(requests.size())) {
  if (plat::iDevice* device = cResourceManager::GetInstance()->GetDevice()) caps = device->GetDeviceCaps();
  if (workerCount <= 0) workerCount = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
  // Enough pictures ahead to keep every worker busy while the caller makes
  // textures, few enough to bound the memory they hold.
  window = size_t(workerCount) * 2 + 2;
  for (int i = 0; i < workerCount && !requests.empty(); ++i) {
    try {
      workers.emplace_back(&cPicturePrefetch::Work, this);
    } catch (const std::system_error&) {
      break;  // the caller decodes what no worker takes
    }
  }
}

cPicturePrefetch::~cPicturePrefetch() {
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = true;
  }
  roomAhead.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void cPicturePrefetch::SetWhileWaiting(std::function<void()> callback, int intervalMs) {
  whileWaiting = std::move(callback);
  waitIntervalMs = std::max(1, intervalMs);
}

void cPicturePrefetch::Work() {
  // The thread that makes the textures also draws the loading screen: it
  // comes first whenever both want a processor.
  plat::LowerThreadPriority();
  for (;;) {
    size_t index = 0;
    {
      std::unique_lock<std::mutex> hold(lock);
      roomAhead.wait(hold, [this] { return stopping || claimed >= requests.size() || claimed < consumed + window; });
      if (stopping || claimed >= requests.size()) return;
      index = claimed++;
    }
    plat::PreparedTexture prepared = Prepare(requests[index], caps);
    {
      std::lock_guard<std::mutex> hold(lock);
      slots[index].prepared = std::move(prepared);
      slots[index].ready = true;
    }
    slotReady.notify_all();
  }
}

void cPicturePrefetch::WaitFor(size_t index) {
  std::unique_lock<std::mutex> hold(lock);
  if (index >= claimed && workers.empty()) {
    // No worker runs: the picture is decoded here.
    claimed = index + 1;
    hold.unlock();
    plat::PreparedTexture prepared = Prepare(requests[index], caps);
    hold.lock();
    slots[index].prepared = std::move(prepared);
    slots[index].ready = true;
    return;
  }
  while (!slots[index].ready) {
    slotReady.wait_for(hold, std::chrono::milliseconds(waitIntervalMs));
    if (!slots[index].ready && whileWaiting) {
      hold.unlock();
      whileWaiting();
      hold.lock();
    }
  }
}

bool cPicturePrefetch::LoadInto(cTextureList& list, const wchar_t* file, int format) {
  if (file == nullptr) return list.Load(file, format);
  size_t found = consumed;
  while (found < requests.size() && (requests[found].file != file || requests[found].format != format)) ++found;
  if (found >= requests.size()) return list.Load(file, format);
  if (found > consumed) {
    // The pictures skipped are dropped, and the window moves on to this one.
    {
      std::lock_guard<std::mutex> hold(lock);
      for (size_t skipped = consumed; skipped < found; ++skipped) slots[skipped].prepared = plat::PreparedTexture{};
      consumed = found;
    }
    roomAhead.notify_all();
  }
  WaitFor(found);
  plat::PreparedTexture prepared;
  {
    std::lock_guard<std::mutex> hold(lock);
    prepared = std::move(slots[found].prepared);
    consumed = found + 1;
  }
  roomAhead.notify_all();
  return list.LoadPrepared(file, format, prepared);
}
