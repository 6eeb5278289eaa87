// A tiny course player: three slides and a close button.
var slides = [
  { title: "Welcome", text: "This short course covers the basics of staying safe at work." },
  { title: "Keep exits clear", text: "Never block fire exits, corridors or emergency equipment." },
  { title: "Report hazards", text: "Tell your supervisor about spills, damaged cables or broken tools." }
];
var current = 0;

function showSlide(index) {
  current = Math.max(0, Math.min(slides.length - 1, index));
  document.getElementById("slide-title").innerHTML = slides[current].title;
  document.getElementById("slide-text").innerHTML = slides[current].text;
  document.getElementById("progress").innerHTML = (current + 1) + " / " + slides.length;
}
function nextSlide() { showSlide(current + 1); }
function previousSlide() { showSlide(current - 1); }

// The launcher ends when the page closes its own window.
function closeCourse() { window.close(); }
