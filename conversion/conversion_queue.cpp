#include "conversion/conversion_queue.h"

#include <algorithm>
#include <utility>

namespace tessaly {

std::size_t DefaultConversionJobs() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostConversionJobs);
}

ConversionQueue::ConversionQueue(DocumentConverter& first, ConversionWorkers workers)
    : first_(first), workers_(std::move(workers)) {}

ConversionQueue::~ConversionQueue() { Stop(); }

void ConversionQueue::StartFurther(std::chrono::steady_clock::duration first_start) {
  further_allowed_ = workers_.make && workers_.count > 1;
  start_cost_ = first_start;
  StartFurtherIfTheyPay();
}

// On the taking thread only, as are the members it reads but `jobs_` and
// `next_to_claim_`, which it reads with the mutex held.
void ConversionQueue::StartFurtherIfTheyPay() {
  if (!further_allowed_ || !threads_.empty()) return;
  std::size_t left = 0;
  {
    const std::lock_guard lock(mutex_);
    left = jobs_.size() - next_to_claim_;
  }
  using Count = std::chrono::steady_clock::rep;
  const auto foreseen = first_converted_ == 0
                            ? std::chrono::steady_clock::duration{}
                            : first_busy_ * static_cast<Count>(left) / static_cast<Count>(first_converted_);
  if (foreseen < start_cost_) return;
  for (std::size_t worker = 1; worker < workers_.count; ++worker) threads_.emplace_back([this] { Work(); });
}

// A further converter's thread: starts it, converts until the jobs run out or the queue
// stops, and quits it. One that cannot be made or started, such as for a temporary
// folder it cannot use, leaves the jobs to the others.
void ConversionQueue::Work() {
  std::unique_ptr<DocumentConverter> converter;
  try {
    converter = workers_.make();
  } catch (const std::exception&) {
    return;
  }
  if (!Enlist(*converter)) return;
  bool started = false;
  try {
    started = converter->Start();
  } catch (const std::exception&) {
    started = false;
  }
  if (started) Serve(*converter, converter->TakeNotices());
  Dismiss(*converter);
  if (started) converter->Quit();
}

// False when the queue stops already.
bool ConversionQueue::Enlist(DocumentConverter& converter) {
  const std::lock_guard lock(mutex_);
  if (stopping_) return false;
  further_.push_back(&converter);
  return true;
}

void ConversionQueue::Dismiss(DocumentConverter& converter) {
  const std::lock_guard lock(mutex_);
  std::erase(further_, &converter);
}

void ConversionQueue::Serve(DocumentConverter& converter, std::vector<ConverterNotice> start_notices) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return planned_ || stopping_; });
  while (const auto job = ClaimNext()) {
    lock.unlock();
    Outcome outcome = Convert(converter, *job, std::exchange(start_notices, {}));
    lock.lock();
    outcomes_[*job] = std::move(outcome);
    changed_.notify_all();
  }
}

std::vector<ConverterNotice> ConversionQueue::TakeStartNotices() { return Unsaid(first_.TakeNotices()); }

void ConversionQueue::Plan(std::vector<ConversionJob> jobs) {
  {
    const std::lock_guard lock(mutex_);
    jobs_ = std::move(jobs);
    outcomes_.resize(jobs_.size());
    planned_ = true;
  }
  changed_.notify_all();
}

Conversion ConversionQueue::TakeNext() {
  std::unique_lock lock(mutex_);
  std::optional<Outcome>& wanted = outcomes_.at(next_to_take_++);
  while (!wanted) {
    // Rather than wait idle, the first converter takes the next job no one has begun,
    // which is the wanted one itself when it works alone.
    if (const auto job = ClaimNext()) {
      lock.unlock();
      const auto began = std::chrono::steady_clock::now();
      Outcome outcome = Convert(first_, *job, {});
      first_busy_ += std::chrono::steady_clock::now() - began;
      ++first_converted_;
      StartFurtherIfTheyPay();
      lock.lock();
      outcomes_[*job] = std::move(outcome);
    } else {
      changed_.wait(lock);
    }
  }
  Outcome outcome = std::move(*wanted);
  lock.unlock();
  if (outcome.thrown) std::rethrow_exception(outcome.thrown);
  outcome.conversion.notices = Unsaid(std::move(outcome.conversion.notices));
  return std::move(outcome.conversion);
}

void ConversionQueue::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // What they do now is no longer wanted: a helper still starting would keep the run
    // waiting for a start it does not need, a conversion under way for a result no one
    // takes. A converter waiting for work quits as usual.
    for (DocumentConverter* converter : further_) converter->CutShort();
  }
  changed_.notify_all();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
}

// Called with the mutex held.
std::optional<std::size_t> ConversionQueue::ClaimNext() {
  if (stopping_ || next_to_claim_ >= jobs_.size()) return std::nullopt;
  return next_to_claim_++;
}

// Without the mutex: the jobs do not change once planned, and each is claimed once.
ConversionQueue::Outcome ConversionQueue::Convert(DocumentConverter& converter, std::size_t job,
                                                  std::vector<ConverterNotice> notices) {
  Outcome outcome;
  try {
    outcome.conversion.error = converter.ConvertDocument(jobs_[job].document_path, jobs_[job].text_path);
  } catch (...) {
    outcome.thrown = std::current_exception();
  }
  for (auto& notice : converter.TakeNotices()) notices.push_back(std::move(notice));
  outcome.conversion.notices = std::move(notices);
  return outcome;
}

// Only on the taking thread, in list order, so the notices given do not depend on which
// converter was quicker.
std::vector<ConverterNotice> ConversionQueue::Unsaid(std::vector<ConverterNotice> notices) {
  std::erase_if(notices,
                [this](const ConverterNotice& notice) { return std::ranges::find(said_, notice) != said_.end(); });
  said_.insert(said_.end(), notices.begin(), notices.end());
  return notices;
}

}  // namespace tessaly
