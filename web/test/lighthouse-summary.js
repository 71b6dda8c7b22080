// Reads a Lighthouse report (JSON) and prints what README's Web section states: the four
// scores, time to interactive, and the bytes that came before the page was interactive
// and in all. Usage: node lighthouse-summary.js REPORT.json
"use strict";
const fs = require("fs");

const report = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const score = (name) => Math.round(report.categories[name].score * 100);
const interactive = report.audits.interactive.numericValue;
const requests = report.audits["network-requests"].details.items;
const mib = (bytes) => (bytes / 1048576).toFixed(2) + " MiB";
let before = 0;
let total = 0;
for (const request of requests) {
  total += request.transferSize || 0;
  if (request.networkEndTime <= interactive) {
    before += request.transferSize || 0;
  }
}
console.log("performance " + score("performance") + ", accessibility " + score("accessibility") +
  ", best practices " + score("best-practices") + ", SEO " + score("seo"));
console.log("time to interactive " + (interactive / 1000).toFixed(1) + " s, first contentful paint " +
  (report.audits["first-contentful-paint"].numericValue / 1000).toFixed(1) + " s");
console.log("transferred before interactive " + mib(before) + ", in all " + mib(total) + " (" + requests.length + " requests)");
for (const name of ["accessibility", "best-practices", "seo", "performance"]) {
  for (const ref of report.categories[name].auditRefs) {
    const audit = report.audits[ref.id];
    if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
      console.log("  " + name + ": " + ref.id + " " + audit.score + (audit.displayValue ? " (" + audit.displayValue + ")" : ""));
    }
  }
}
