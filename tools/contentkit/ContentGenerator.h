#pragma once

#include "CatalogueSource.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

// Makes the install directory from the content sources: character data, every layer picture at
// web, device and full size, thumbnails, backgrounds, forum faces, device bundles, configuration and
// art. Output depends on the sources alone, so two builds give the same bytes.
class ContentGenerator {
public:
    ContentGenerator(QString contentDir, QString outDir);

    bool run(std::string& error);

private:
    struct Made;
    struct Job;

    bool loadSources(std::string& error);
    std::vector<Job> planJobs() const;
    bool renderJobs(std::vector<Job>& jobs, std::string& error);
    bool renderJob(Job& job, std::string& error) const;
    bool renderLayer(const Job& job, std::size_t layer, QImage& full, std::string& error) const;
    QImage thumbnail(const Job& job, const std::vector<QImage>& layers) const;
    bool prepareUnderlays(std::string& error);
    bool writeCharacterData(const std::vector<Job>& jobs, std::string& error);
    bool writeExtras(std::string& error);
    bool writeBundles(const std::vector<Job>& jobs, std::string& error);
    bool copySources(std::string& error);
    bool store(const QString& relative, const QByteArray& bytes, std::string& error);
    bool renderArt(const std::string& art, const CatalogueSource::Values& values, QSize size, const std::string& paint,
                   QImage& out, std::string& error) const;
    // Art that stands on its own (a scene, a picture), drawn at its own size: W and H are that size.
    bool renderPicture(const std::string& art, QSize size, const std::string& paint, QImage& out,
                       std::string& error) const;
    std::string mergedArt(const std::string& art, const CatalogueSource::Values& values, std::string& error) const;
    CatalogueSource::Values valuesFor(std::size_t bodyType) const;
    QColor defaultTone() const;
    void pruneStale() const;

    QString m_contentDir;
    QString m_outDir;
    CatalogueSource m_source;
    std::string m_backgroundLocation;
    std::string m_forumLocation;
    std::map<std::size_t, std::map<std::string, QImage>> m_underlays;
    std::set<QString> m_written;
};

}  // namespace qm
